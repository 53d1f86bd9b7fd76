/*
 * Assembles the tree that describes the preferences dialog: five pages under one root, built
 * afresh on each call of createRoot. Small helpers make one item of a kind; the page methods chain
 * further settings onto it and add it to its page or section, in display order. Captions, option
 * texts and hotkey names are fixed as they stand when the tree is built.
 */
#include "dialogs/PrefDataFactory.h"

#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "dialogs/PrefTexts.h"

#include <initializer_list>

namespace {

// Each number as text and as stored value.
PrefData::Options numberOptions(std::initializer_list<int> numbers)
{
    PrefData::Options options;
    for (int n : numbers)
        options.emplace_back(wxString::Format("%i", n), wxString::Format("%i", n));
    return options;
}

// The numbers of first come before the stepped ones, and to is included when a step lands on it:
// ({1, 3}, 5, 40, 5) gives 1, 3, 5, 10 and on to 40, ten options. Nothing is sorted or merged, so
// first should end below from, and step must be positive.
PrefData::Options numberRange(std::initializer_list<int> first, int from, int to, int step)
{
    PrefData::Options options = numberOptions(first);
    for (int n = from; n <= to; n += step)
        options.emplace_back(wxString::Format("%i", n), wxString::Format("%i", n));
    return options;
}

PrefData::Ptr section(const wxString& captionKey)
{
    return PrefData::create(PrefKind::SECTION, captionKey, wxString());
}

// Takes the preference key first, while create takes the caption key first; both are strings, so a
// swap would still compile.
PrefData::Ptr check(const wxString& key, const wxString& captionKey)
{
    return PrefData::create(PrefKind::CHECK, captionKey, key);
}

} // namespace

PrefDataFactory& PrefDataFactory::getInstance()
{
    static PrefDataFactory factory;
    return factory;
}

// Items without a fixed id draw new numbers from the running counter on every call, so an
// automatic id taken from one tree finds nothing in the next.
PrefData::Ptr PrefDataFactory::createRoot() const
{
    PrefData::Ptr root = PrefData::create(PrefKind::ROOT, wxString(), wxString());
    root->addChild(createViewPage());
    root->addChild(createHotkeyPage());
    root->addChild(createAutosavePage());
    root->addChild(createLanguagePage());
    root->addChild(createInfoPage());
    return root;
}

PrefData::Ptr PrefDataFactory::createViewPage() const
{
    // One list serves three drop-downs: createDropDownItem takes its options by value, so each
    // item gets its own copy.
    const PrefData::Options lines = numberOptions({1, 2, 3, 5, 10});
    const PrefData::Options codings = numberRange({}, 1, 10, 1);
    PrefData::Ptr page = PrefData::create(PrefKind::CATEGORY, "PREF_CAT_VIEW", wxString());
    page->addChild(check(SPACE_SAVING_MODE, "SPACE_SAVING_MODE"));
    page->addChild(createDropDownItem(LINES_TEXTS, "LINES_TEXTS", lines)->setNumeric(true));
    page->addChild(createDropDownItem(LINES_GROUPS, "LINES_GROUPS", lines)->setNumeric(true));
    page->addChild(createDropDownItem(LINES_CODES, "LINES_CODES", lines)->setNumeric(true));
    page->addChild(createDropDownItem(VISIBLE_CODINGS_IN_EDITOR, "VISIBLE_CODINGS_IN_EDITOR", codings)->setNumeric(true));
    page->addChild(
        createDropDownItem(VISIBLE_CODINGS_IN_COMMENTS, "VISIBLE_CODINGS_IN_COMMENTS", codings)->setNumeric(true));
    page->addChild(check(TEXT_AS_MONO, "PREF_TEXT_AS_MONO"));
    page->addChild(check(COMMENT_AS_MONO, "PREF_COMMENT_AS_MONO"));
    // With a request text the check box asks before it is switched on, and any answer but yes
    // unchecks it again without storing; switching off does not ask.
    page->addChild(check(FIXED_WIDTH_MODE, "PREF_TEXT_IN_FIXED_WIDTH")->setRequestText(prefText("FIXED_WIDTH_REQUEST")));
    page->addChild(createDropDownItem(SEARCHRESULT_WORDRANGE, "SEARCH_RESULT_WORD_RANGE", numberRange({1, 3}, 5, 40, 5))
                       ->setNumeric(true));
    // The stored value is the digit, not the shown text, so the setting does not depend on the
    // interface language.
    page->addChild(createDropDownItem(CODEMANAGER_INSERT_BOTTOM, "INSERT_CODES",
                                      {{prefText("TOP"), "0"}, {prefText("BOTTOM"), "1"}}));
    return page;
}

PrefData::Ptr PrefDataFactory::createHotkeyPage() const
{
    // Hotkeys sit one level deeper than the items of the other pages: the direct children here are
    // the five sections.
    PrefData::Ptr page = PrefData::create(PrefKind::CATEGORY, "HOTKEYS", wxString());
    page->addChild(createProjectHotkeys());
    page->addChild(createTextAndSearchHotkeys());
    page->addChild(createMemoAndCodeHotkeys());
    page->addChild(createViewHotkeys());
    page->addChild(createTranscriptionHotkeys());
    return page;
}

PrefData::Ptr PrefDataFactory::createProjectHotkeys() const
{
    PrefData::Ptr group = section("PREF_CAT_PROJECT");
    group->addChild(createHotkeyItem(FULLSCREEN_KEY)->addAllowedKey(WXK_RETURN));
    for (const wxString& key : {HELP_KEY, KEY_NEW_TEXT, SAVE_KEY, SAVEAS_KEY, LOAD_KEY})
        group->addChild(createHotkeyItem(key));
    return group;
}

PrefData::Ptr PrefDataFactory::createTextAndSearchHotkeys() const
{
    // The copy options name the current bindings of the two copy hotkeys.
    HotkeyManager* hotkeys = HotkeyManager::getInstance();
    // Read once, here: after a rebinding the option texts keep the old key names until a new tree
    // is built.
    const wxString plain = hotkeys->getKeyText(KEY_COPY);
    const wxString withReference = hotkeys->getKeyText(KEY_COPY_WITH_REFERENCE);
    const wxString format = prefText("PREF_COPY_WITH");
    PrefData::Ptr group = section("PREF_TEXT_AND_SEARCH");
    // If the plain copy key reads K1 and the other K2, option "0" fills the text with K1, K2 and
    // option "1" with K2, K1. Swapping the digits alone would reverse the meaning of settings
    // already stored.
    group->addChild(createDropDownItem(COPY_TYPE, "PREF_COPY_TYPE",
                                       {{fillTexts(format, {plain, withReference}), "0"},
                                        {fillTexts(format, {withReference, plain}), "1"}}));
    for (const wxString& key : {SELECT_MEMO_OR_QUOTE_KEY, OPEN_SEARCH_KEY})
        group->addChild(createHotkeyItem(key));
    group->addChild(createHotkeyItem(SEARCH_PREV_KEY)->addAllowedKey(WXK_RETURN));
    group->addChild(createHotkeyItem(SEARCH_NEXT_KEY)->addAllowedKey(WXK_RETURN));
    for (const wxString& key :
         {ZOOM_IN_KEY, ZOOM_OUT_KEY, BOLD_KEY, ITALIC_KEY, UNDERLINE_KEY, STRIKETHROUGH_KEY, NO_STYLE_KEY})
        group->addChild(createHotkeyItem(key));
    return group;
}

PrefData::Ptr PrefDataFactory::createMemoAndCodeHotkeys() const
{
    PrefData::Ptr group = section("PREF_MEMO_AND_CODES");
    for (const wxString& key :
         {MEMO_KEY, SHOW_HIDE_MEMOS_KEY, CODE_WITH_LASTCODE_KEY, NEW_CODE_KEY, SHOW_HIDE_CODINGS_KEY})
        group->addChild(createHotkeyItem(key));
    return group;
}

PrefData::Ptr PrefDataFactory::createViewHotkeys() const
{
    PrefData::Ptr group = section("VIEWS");
    for (const wxString& key : {KEY_VIEW_TEXT, KEY_VIEW_SELECTION, KEY_VIEW_GROUP, KEY_VIEW_SUMMARY,
                                KEY_VIEW_DISTRIBUTION, KEY_VIEW_SEARCH, KEY_VIEW_FORWARD, KEY_VIEW_BACKWARD,
                                KEY_SHOW_HIDE_TEXTMANAGER, KEY_SHOW_HIDE_CODEMANAGER})
        group->addChild(createHotkeyItem(key));
    return group;
}

PrefData::Ptr PrefDataFactory::createTranscriptionHotkeys() const
{
    PrefData::Ptr group = section("TRANSCRIPTION");
    for (const wxString& key :
         {PLAY_HOTKEY, PLAYPAUSE_HOTKEY, STOP_HOTKEY, REWIND_HOTKEY, FORWARD_HOTKEY, TIMESTAMP_HOTKEY})
        group->addChild(createHotkeyItem(key));
    return group;
}

PrefData::Ptr PrefDataFactory::createAutosavePage() const
{
    PrefData::Ptr page = PrefData::create(PrefKind::CATEGORY, "AUTOSAVE", wxString());
    page->addChild(createDropDownItem(AUTOSAVE_TIME, "AUTOSAVE_INTERVAL", numberRange({1, 2, 5}, 10, 60, 10))
                       ->setNumeric(true));
    // The folder row and the link below share one key, so a key does not identify a single item;
    // their ids differ.
    page->addChild(createPathItem(AUTOSAVE_DIR, "AUTOSAVE_LOCATION"));
    // No address: the link opens the folder stored under its key.
    page->addChild(PrefData::create(PrefKind::LINK, "TO_AUTOSAVE_DIR", AUTOSAVE_DIR));
    return page;
}

PrefData::Ptr PrefDataFactory::createLanguagePage() const
{
    // The list in the outer loop sets the display order, whatever order LANGUAGE_CODES has. Name
    // and code are paired by index, so the two arrays must stay parallel. A language is offered
    // when its code is in both that list and LANGUAGE_CODES, so a new one has to be added to both.
    PrefData::Options languages;
    // The names read the same in every interface language.
    for (const wxString& code : {wxString("de"), wxString("en"), wxString("fr"), wxString("tr"), wxString("pt")})
        for (size_t i = 0; i < LANGUAGE_CODES.size(); ++i)
            if (LANGUAGE_CODES[i] == code)
                languages.emplace_back(LANGUAGE_NAMES[i], code);
    PrefData::Ptr page = PrefData::create(PrefKind::CATEGORY, "LANGUAGE", wxString());
    page->addChild(createDropDownItem(LANGUAGE, "LANGUAGE", languages)->setNeedsRestart(true));
    return page;
}

PrefData::Ptr PrefDataFactory::createInfoPage() const
{
    PrefData::Ptr page = PrefData::create(PrefKind::CATEGORY, "PREF_CAT_INFO", wxString());
    page->addChild(createInfoItem("INFO_LABEL_VERSION", PRODUCT_LABEL));
    // The reverse of the autosave link: the key is empty and the description carries the address.
    page->addChild(PrefData::create(PrefKind::LINK, "PREF_MANUAL", wxString())->setDescription(prefText("MANUAL_LINK")));
    // This action and the two below have fixed ids, so a click can be matched against a constant
    // in every tree; automatic ids would differ from one build to the next.
    page->addChild(PrefData::create(PrefKind::ACTION, "HELP_PER_MAIL", wxString(), ID_PREF_SUPPORT_MAIL));
    page->addChild(PrefData::create(PrefKind::ACTION, "HINTS_TO_DEFAULT", wxString(), ID_PREF_RESET_HINTS));
    page->addChild(PrefData::create(PrefKind::ACTION, "PREFERENCES_TO_DEFAULT", wxString(), ID_PREF_RESET_PREFERENCES));
    return page;
}

PrefData::Ptr PrefDataFactory::createHotkeyItem(const wxString& hotkeyKey) const
{
    // The manager maps the hotkey's key to a caption key, which create turns into text; the item
    // keeps the hotkey's own key.
    return PrefData::create(PrefKind::HOTKEY, HotkeyManager::getInstance()->getLabelKey(hotkeyKey), hotkeyKey);
}

PrefData::Ptr PrefDataFactory::createDropDownItem(const wxString& key, const wxString& captionKey,
                                                  PrefData::Options options) const
{
    return PrefData::create(PrefKind::CHOICE, captionKey, key)->setOptions(std::move(options));
}

PrefData::Ptr PrefDataFactory::createPathItem(const wxString& key, const wxString& captionKey) const
{
    return PrefData::create(PrefKind::FOLDER, captionKey, key);
}

PrefData::Ptr PrefDataFactory::createInfoItem(const wxString& captionKey, const wxString& value) const
{
    // The value is kept as given; unlike the caption it is not looked up in the text store.
    return PrefData::create(PrefKind::INFO, captionKey, wxString())->setValueText(value);
}
