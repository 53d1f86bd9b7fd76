// One node of the tree that describes the preferences dialog: a category (one
// page), a section heading, an editable preference, a button, a link or an
// information row. Items are passive descriptions: they hold texts, keys and
// flags and never read or write a preference themselves.
//
// Items exist only behind shared pointers made by create(), so the chaining
// setters, which hand back the item itself, always have an owner to share.
#pragma once

#include <wx/string.h>

#include <memory>
#include <utility>
#include <vector>

// The numbers are the kinds' traditional values.
enum class PrefKind {
    ACTION = 0,   // a button whose click the page reports to its controller
    CATEGORY = 1, // a page of the dialog, with its heading
    CHECK = 2,    // an on/off preference
    CHOICE = 3,   // one of fixed values
    FOLDER = 4,   // a folder
    HOTKEY = 5,   // a hotkey binding
    ROOT = 6,     // the root: only its children are shown
    SECTION = 7,  // a heading inside a page
    LINK = 8,     // a button that opens an address or a stored folder
    INFO = 9,     // a caption and a value side by side
};

class PrefData : public std::enable_shared_from_this<PrefData> {
public:
    using Ptr = std::shared_ptr<PrefData>;
    // (text shown, value stored), in display order.
    using Options = std::vector<std::pair<wxString, wxString>>;

    // Items made with the id -1 take the next value of one process-wide
    // counter that starts here.
    static constexpr int firstAutomaticId = 9000;

    // The caption is the text store's text for captionKey (empty when the
    // store has none); the key itself is not kept.
    static Ptr create(PrefKind kind, const wxString& captionKey, const wxString& key, int id = -1);

    virtual ~PrefData() = default;
    PrefData(const PrefData&) = delete;
    PrefData& operator=(const PrefData&) = delete;

    int getId() const { return id; }
    PrefKind getKind() const { return kind; }
    const wxString& getKey() const { return key; }
    const wxString& getCaption() const { return caption; }
    const wxString& getDescription() const { return description; }
    const wxString& getValueText() const { return valueText; }
    const wxString& getRequestText() const { return requestText; }
    bool needsRestart() const { return restart; }
    bool isNumeric() const { return numeric; }
    const Options& getOptions() const { return options; }
    const std::vector<int>& getAllowedKeys() const { return allowedKeys; }
    int getMinimum() const { return minimum; }
    int getMaximum() const { return maximum; }
    // A copy: changing it leaves the item alone.
    std::vector<Ptr> getChildren() const { return children; }

    void addChild(Ptr child);

    // Chaining setters: each changes one field and returns the item.
    Ptr setDescription(const wxString& value);
    Ptr setValueText(const wxString& value);
    Ptr setRequestText(const wxString& value);
    Ptr setOptions(Options value);
    Ptr addAllowedKey(int keyCode);
    Ptr setNumeric(bool value);
    Ptr setNeedsRestart(bool value);
    Ptr setRange(int min, int max);

    // The first item of this subtree with the id, in display order (the item
    // itself first, then its children's subtrees in turn), or null.
    Ptr findById(int wanted);

private:
    PrefData(PrefKind kind, const wxString& caption, const wxString& key, int id);

    std::vector<Ptr> children;
    int id;
    wxString key;
    wxString caption;
    PrefKind kind;
    std::vector<int> allowedKeys;
    // A range carries no behaviour: no control reads it.
    int minimum = -1;
    int maximum = -1;
    wxString description;
    Options options;
    bool numeric = false;
    wxString valueText;
    bool restart = false;
    wxString requestText;
};
