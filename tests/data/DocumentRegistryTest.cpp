/*
 * Checks the list of texts and memos that the registry keeps for a project: unique titles, look-up
 * by title, order, removal and the notices sent to observers. The tests work on the project that
 * ModelTest sets up, some on further projects of their own. The fixture's log is an observer for
 * the length of a test, so tests clear log.events after their preparations and then compare what
 * the next step sent. Creating a text and listing it are separate steps, and only listing makes
 * its title count as taken.
 */
#include "data/DocumentRegistry.h"

#include <algorithm>
#include <numeric>
#include <random>

#include <gtest/gtest.h>
#include <wx/log.h>

#include "ModelFixture.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/Memo.h"
#include "data/Passage.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"

namespace {

// Writes down the name of each notice in the order it arrives. onRemoving lets a test look into
// the registry in the middle of a removal; it stays unset in the other tests, hence the check
// before the call, as calling an empty std::function throws.
struct DocumentLog : DocumentRegistryObserver {
    std::vector<std::string> events;
    std::function<void(Document*)> onRemoving;
    void documentAdded(Document*) override { events.push_back("added"); }
    void documentChanged(DocumentChange) override { events.push_back("changed"); }
    void documentRemoving(Document* d) override
    {
        events.push_back("removing");
        if (onRemoving)
            onRemoving(d);
    }
    void documentRemoved(Document*) override { events.push_back("removed"); }
    void documentMoved(Document*) override { events.push_back("moved"); }
};

using Events = std::vector<std::string>;

} // namespace

class DocumentRegistryTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        DocumentRegistry::addObserver(&log, true);
    }
    // The log is taken off before the base class runs its own TearDown. After the test body,
    // onRemoving may still hold references to locals that are gone, so no later notice may reach
    // it.
    void TearDown() override
    {
        DocumentRegistry::removeObserver(&log);
        ModelTest::TearDown();
    }
    // Creates and lists in one go. The registry may change the wanted title to keep it unique, and
    // -1 puts the text at the end of the list.
    Text::Ptr addText(const std::wstring& title)
    {
        auto text = DocumentRegistry::createText(title, project);
        DocumentRegistry::addDocument(text, -1, project, true);
        return text;
    }
    std::vector<std::wstring> titles() const
    {
        std::vector<std::wstring> result;
        for (const auto& text : DocumentRegistry::getDocuments(project))
            result.push_back(text->getTitle());
        return result;
    }

    DocumentLog log;
};

TEST_F(DocumentRegistryTest, CreatedTextsGetUniqueTitlesButAreNotListed)
{
    addText(L"Interview");
    auto second = DocumentRegistry::createText(L"Interview", project);
    EXPECT_EQ(second->getTitle(), L"Interview_1");
    EXPECT_EQ(DocumentRegistry::getLastCreatedText(), second);
    EXPECT_EQ(DocumentRegistry::getLastCreatedDocument(), second);
    EXPECT_EQ(DocumentRegistry::getAllDocuments(project).size(), 1u);

    struct Case {
        std::vector<std::wstring> existing;
        std::wstring wanted;
    };
    // The lowest free number wins: with T and T_2 taken the next title is T_1, and with only T_1
    // taken the plain T is still free.
    const Case cases[] = {
        {{L"T", L"T_1"}, L"T_2"},
        {{L"T_1"}, L"T"},
        {{L"T", L"T_2"}, L"T_1"},
    };
    for (const Case& c : cases) {
        auto fresh = ProjectRegistry::createProject();
        for (const auto& title : c.existing)
            DocumentRegistry::addDocument(DocumentRegistry::createText(title, fresh), -1, fresh, false);
        EXPECT_EQ(DocumentRegistry::getUniqueName(L"T", fresh), c.wanted);
        ProjectRegistry::closeProject(fresh);
    }
    // A lone 0xC3 byte opens a two-byte UTF-8 sequence without completing it, so the title cannot
    // be converted.
    EXPECT_THROW(DocumentRegistry::createText(std::string("\xc3"), project), std::exception);
}

// The taken titles are kept, not gathered per call: removing, renaming and
// re-adding texts must free and take titles exactly as a fresh look would.
TEST_F(DocumentRegistryTest, UniqueTitlesFollowRemovalsAndRenames)
{
    std::vector<Text::Ptr> texts;
    for (int i = 0; i < 4; ++i) {
        // Each text is listed before the next is created, or all four would be titled T. The loop
        // gives T, T_1, T_2 and T_3.
        texts.push_back(DocumentRegistry::createText(L"T", project));
        DocumentRegistry::addDocument(texts.back(), -1, project, false);
    }
    EXPECT_EQ(texts[3]->getTitle(), L"T_3");
    EXPECT_EQ(DocumentRegistry::getUniqueName(L"T", project), L"T_4");

    DocumentRegistry::removeDocument(texts[1]);
    EXPECT_EQ(DocumentRegistry::getUniqueName(L"T", project), L"T_1") << "a removed title is free again";
    DocumentRegistry::addDocument(texts[1], -1, project, false);
    EXPECT_EQ(DocumentRegistry::getUniqueName(L"T", project), L"T_4");

    texts[2]->setTitle(L"Other");
    EXPECT_EQ(DocumentRegistry::getUniqueName(L"T", project), L"T_2") << "a renamed text frees its title";
    EXPECT_EQ(DocumentRegistry::getUniqueName(L"Other", project), L"Other_1");
    // The titles are now T_2, T_1, Other and T_3, which leaves the plain T free.
    texts[0]->setTitle(L"T_2");
    EXPECT_EQ(DocumentRegistry::getUniqueName(L"T", project), L"T");

    // A text renamed while not listed is counted under its title when added.
    auto loose = DocumentRegistry::createText(L"Loose", project);
    loose->setTitle(L"T");
    DocumentRegistry::addDocument(loose, -1, project, false);
    EXPECT_EQ(DocumentRegistry::getUniqueName(L"T", project), L"T_4");
    DocumentRegistry::removeAllDocuments(project);
    EXPECT_EQ(DocumentRegistry::getUniqueName(L"T", project), L"T");
}

// Thousands of numbered titles leave and come back in a random order, more
// than the index keeps idle before it sweeps: every title is found exactly
// while a listed text carries it, and the next free number is the lowest.
TEST_F(DocumentRegistryTest, ThousandsOfTitlesLeaveAndComeBack)
{
    constexpr int COUNT = 3000;
    // Text i carries the number i in its title, with plain T for 0, so an index into texts is also
    // the number of a title.
    std::vector<Text::Ptr> texts;
    for (int i = 0; i < COUNT; ++i) {
        texts.push_back(DocumentRegistry::createText(L"T", project));
        DocumentRegistry::addDocument(texts.back(), -1, project, false);
    }
    std::vector<bool> listed(COUNT, true);
    // Compares the registry with the listed flags: a title is found just while its text is listed,
    // and the lowest unlisted index names the next free title. With index 0 free that is T, with 7
    // the lowest it is T_7, and with none free it would be T_3000. A failing ASSERT_EQ leaves only
    // the lambda, not the test.
    auto expectFound = [&](const std::string& when) {
        int lowestFree = -1;
        for (int i = 0; i < COUNT; ++i) {
            const Text::Ptr found = DocumentRegistry::findByTitle(project, texts[std::size_t(i)]->getTitle());
            ASSERT_EQ(found, listed[std::size_t(i)] ? texts[std::size_t(i)] : nullptr) << i << " " << when;
            if (lowestFree < 0 && !listed[std::size_t(i)])
                lowestFree = i;
        }
        const std::wstring expected = lowestFree == 0 ? L"T" : L"T_" + std::to_wstring(lowestFree < 0 ? COUNT : lowestFree);
        EXPECT_EQ(DocumentRegistry::getUniqueName(L"T", project), expected) << when;
    };
    std::vector<int> order(COUNT);
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 random(51);
    std::shuffle(order.begin(), order.end(), random);
    for (int i = 0; i < COUNT - 200; ++i) {
        DocumentRegistry::removeDocument(texts[std::size_t(order[std::size_t(i)])]);
        listed[std::size_t(order[std::size_t(i)])] = false;
    }
    expectFound("after the removals");
    // After the new shuffle the first half can include texts that were not removed. Adding those
    // again changes nothing, so setting their flag to true is right in either case.
    std::shuffle(order.begin(), order.end(), random);
    for (int i = 0; i < COUNT / 2; ++i) {
        DocumentRegistry::addDocument(texts[std::size_t(order[std::size_t(i)])], -1, project, false);
        listed[std::size_t(order[std::size_t(i)])] = true;
    }
    expectFound("after half came back");
}

// Texts that share one title leave the list in any order: the title stays
// taken, and found at the first of them in list order, until the last goes.
TEST_F(DocumentRegistryTest, TextsOfOneTitleLeaveInAnyOrder)
{
    // From the front, from the back, and mixed. In the last order the title is found at text 0,
    // then 1, 1 and 3, and after the fifth removal nowhere.
    const std::vector<std::vector<int>> orders = {{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {2, 0, 4, 1, 3}};
    for (const auto& order : orders) {
        auto fresh = ProjectRegistry::createProject();
        std::vector<Text::Ptr> texts;
        for (int i = 0; i < 5; ++i) {
            // createText would number a repeated title, so the text is created under another one
            // and renamed, as setTitle takes a title that is already in use. It is not listed as
            // Other at any time, which leaves that title free for the next text.
            texts.push_back(DocumentRegistry::createText(L"Other", fresh));
            texts.back()->setTitle(L"Same");
            DocumentRegistry::addDocument(texts.back(), -1, fresh, false);
        }
        std::vector<bool> listed(5, true);
        for (const int gone : order) {
            DocumentRegistry::removeDocument(texts[std::size_t(gone)]);
            listed[std::size_t(gone)] = false;
            const auto first = std::find(listed.begin(), listed.end(), true);
            const Text::Ptr expected = first == listed.end() ? nullptr : texts[std::size_t(first - listed.begin())];
            EXPECT_EQ(DocumentRegistry::findByTitle(fresh, L"Same"), expected) << "after removing " << gone;
            EXPECT_EQ(DocumentRegistry::getUniqueName(L"Same", fresh), expected ? L"Same_1" : L"Same");
        }
        ProjectRegistry::closeProject(fresh);
    }
}

// A text whose project went, whole, counts its title in the project it is
// listed in next, and only there.
TEST_F(DocumentRegistryTest, TextOfAGoneProjectCountsItsTitleAnew)
{
    for (const bool closed : {true, false}) {
        auto other = ProjectRegistry::createProject();
        auto text = DocumentRegistry::createText(L"Moved", other);
        DocumentRegistry::addDocument(text, -1, other, false);
        if (closed)
            ProjectRegistry::closeProject(other);
        else
            ProjectRegistry::removeProject(other);
        other.reset();

        DocumentRegistry::addDocument(text, -1, project, false);
        EXPECT_EQ(DocumentRegistry::findByTitle(project, L"Moved"), text);
        EXPECT_EQ(DocumentRegistry::getUniqueName(L"Moved", project), L"Moved_1");
        text->setTitle(L"Renamed");
        EXPECT_EQ(DocumentRegistry::getUniqueName(L"Moved", project), L"Moved");
        EXPECT_EQ(DocumentRegistry::findByTitle(project, L"Renamed"), text);
        // Frees the title for the second round, which lists another text in the same project.
        DocumentRegistry::removeDocument(text);
        EXPECT_EQ(DocumentRegistry::getUniqueName(L"Renamed", project), L"Renamed");
    }
}

TEST_F(DocumentRegistryTest, AddInsertsOnceAtItsPosition)
{
    auto a = addText(L"A");
    auto b = addText(L"B");
    auto c = DocumentRegistry::createText(L"C", project);
    // Position 0 puts the text in front; position 3 below, with three texts listed, is the end.
    DocumentRegistry::addDocument(c, 0, project, true);
    EXPECT_EQ(titles(), (std::vector<std::wstring>{L"C", L"A", L"B"}));
    auto d = DocumentRegistry::createText(L"D", project);
    DocumentRegistry::addDocument(d, 3, project, true);
    EXPECT_EQ(titles(), (std::vector<std::wstring>{L"C", L"A", L"B", L"D"}));
    log.events.clear();
    DocumentRegistry::addDocument(a, 0, project, true);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(DocumentRegistry::indexOf(a), 1);
}

TEST_F(DocumentRegistryTest, MoveBefore)
{
    struct Case {
        int moved, before; // -1: no `before`
        std::vector<std::wstring> order;
    };
    const Case cases[] = {
        {2, 0, {L"D3", L"D1", L"D2"}},
        {0, -1, {L"D2", L"D3", L"D1"}},
        {1, 1, {L"D1", L"D3", L"D2"}}, // before itself: to the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moved);
        // Empties the list, or the texts of the next case would be titled D1_1 and so on and miss
        // the expected order.
        DocumentRegistry::forgetProject(project);
        std::vector<Text::Ptr> docs{addText(L"D1"), addText(L"D2"), addText(L"D3")};
        log.events.clear();
        DocumentRegistry::moveBefore(docs[c.moved], c.before < 0 ? nullptr : docs[c.before]);
        EXPECT_EQ(titles(), c.order);
        EXPECT_EQ(log.events, Events{"moved"});
    }
    auto stray = DocumentRegistry::createText(L"Stray", project);
    log.events.clear();
    wxLogNull quiet; // the warning is expected
    // An unlisted text has no place to move from: the call warns, leaves the three texts of the
    // last case alone and sends no notice.
    DocumentRegistry::moveBefore(stray, nullptr);
    EXPECT_EQ(titles().size(), 3u);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(DocumentRegistryTest, TextsAndMemosShareTheList)
{
    auto t1 = addText(L"T1");
    auto m1 = DocumentRegistry::createMemo(t1);
    DocumentRegistry::addDocument(m1, -1, project, false);
    auto t2 = addText(L"T2");
    EXPECT_EQ(titles(), (std::vector<std::wstring>{L"T1", L"T2"}));
    EXPECT_EQ(DocumentRegistry::getMemos(project), std::vector<Memo::Ptr>{m1});
    // indexOf counts every listed document, here T1, the memo and T2, while getPosition counts
    // texts only.
    EXPECT_EQ(DocumentRegistry::indexOf(t2), 2);
    EXPECT_EQ(DocumentRegistry::getPosition(t2), 1);
    // Null has position 0, and an unlisted text the number of listed texts, as if it stood at the
    // end.
    EXPECT_EQ(DocumentRegistry::getPosition(nullptr), 0);
    EXPECT_EQ(DocumentRegistry::getPosition(DocumentRegistry::createText(L"Unlisted", project)), 2);
    EXPECT_EQ(DocumentRegistry::getDocumentAfter(m1), t2);
    EXPECT_EQ(DocumentRegistry::getDocumentAfter(t2), nullptr);
    EXPECT_EQ(DocumentRegistry::findByTitle(project, L"T2"), t2);
    EXPECT_EQ(DocumentRegistry::findByTitle(project, L"t2"), nullptr);
    // A raw pointer leads back to its shared one when the document is listed or is the null memo;
    // a memo in no list gives null.
    EXPECT_EQ(DocumentRegistry::getSharedDocument(m1.get()), m1);
    EXPECT_EQ(DocumentRegistry::getSharedDocument(NullMemo::getShared().get()), NullMemo::getShared());
    EXPECT_EQ(DocumentRegistry::getSharedDocument(DocumentRegistry::createMemo({}).get()), nullptr);
}

TEST_F(DocumentRegistryTest, RemoveNoticesBracketTheUnlisting)
{
    auto text = addText(L"T");
    bool listedWhileRemoving = false;
    log.onRemoving = [&](Document* d) {
        // The document must still be found while the first notice runs, so that observers can look
        // it up.
        listedWhileRemoving = DocumentRegistry::getSharedDocument(d) != nullptr;
    };
    log.events.clear();
    DocumentRegistry::removeDocument(text);
    EXPECT_EQ(log.events, (Events{"removing", "removed"}));
    EXPECT_TRUE(listedWhileRemoving);
    EXPECT_EQ(DocumentRegistry::indexOf(text), -1);
    log.events.clear();
    DocumentRegistry::removeDocument(text);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(DocumentRegistryTest, CurrentProjectOnlyAndNotifySwitch)
{
    auto other = ProjectRegistry::createProject();
    auto elsewhere = DocumentRegistry::createText(L"E", other);
    // The log was registered with true, which keeps back notices about projects other than the
    // current one.
    DocumentRegistry::addDocument(elsewhere, -1, other, true);
    EXPECT_TRUE(log.events.empty());

    auto text = addText(L"Here");
    text->setNotifyObservers(false);
    text->appendParagraph(L"x");
    EXPECT_EQ(log.events, Events{"added"});
    // A change that names no document is dropped too.
    DocumentRegistry::notifyDocumentChanged(DocumentChange(nullptr, Range(0, 1), 1, 1));
    EXPECT_EQ(log.events, Events{"added"});
    ProjectRegistry::closeProject(other);
}

TEST_F(DocumentRegistryTest, ParagraphPassagesIncludeTheirSeparators)
{
    auto text = DocumentRegistry::createText(L"P", std::vector<std::wstring>{L"ab", L"cde"}, project);
    auto paragraphs = DocumentRegistry::getParagraphs(text);
    ASSERT_EQ(paragraphs.size(), 2u);
    // "ab" and its separator take positions 0 to 2. The last paragraph has no separator, so its
    // length 3 is that of "cde" alone.
    EXPECT_EQ(paragraphs[0]->getRange(), Range(0, 3));
    EXPECT_EQ(paragraphs[1]->getRange(), Range(3, 3));
    EXPECT_EQ(paragraphs[1]->getPassageType(), Passage::PARAGRAPH);
}

TEST_F(DocumentRegistryTest, CodeMemosInCodeSystemOrder)
{
    CodeRegistry::createCode(project->getRootCode(), L"B", -1, false);
    auto b = CodeRegistry::getLastCode();
    // Inserted at 0, A comes before B although it is created later, and its memo is set later as
    // well. The code without a memo adds nothing to the result.
    CodeRegistry::createCode(project->getRootCode(), L"A", 0, false);
    auto a = CodeRegistry::getLastCode();
    CodeRegistry::createCode(project->getRootCode(), L"NoMemo", -1, false);
    b->setMemo(DocumentRegistry::createMemo(b));
    a->setMemo(DocumentRegistry::createMemo(a));
    EXPECT_EQ(DocumentRegistry::getCodeMemos(project), (std::vector<Memo::Ptr>{a->getMemo(), b->getMemo()}));
}

TEST_F(DocumentRegistryTest, CodedMemoIsOneOfTheListedMemos)
{
    auto text = addText(L"T");
    CodeRegistry::createCode(project->getRootCode(), L"K", -1, false);
    auto code = CodeRegistry::getLastCode();
    // Coded text, and a coded memo that is not listed: neither counts.
    PassageRegistry::addCoding(PassageRegistry::createCoding(text, Range(0, 0), code), false);
    auto memo = DocumentRegistry::createMemoFromParagraphs(text, {L"a remark"});
    text->setMemo(memo);
    PassageRegistry::addCoding(PassageRegistry::createCoding(memo, Range(0, 1), code), false);
    EXPECT_FALSE(DocumentRegistry::hasCodedMemo(project));
    DocumentRegistry::addDocument(memo, -1, project, false);
    EXPECT_TRUE(DocumentRegistry::hasCodedMemo(project));
}

TEST_F(DocumentRegistryTest, ForgetAndRemoveAll)
{
    auto text = addText(L"T");
    log.events.clear();
    DocumentRegistry::removeAllDocuments(project);
    EXPECT_EQ(log.events, (Events{"removing", "removed"}));
    EXPECT_TRUE(DocumentRegistry::getAllDocuments(project).empty());
    // removeAllDocuments keeps the record of the last created text, while forgetProject below
    // clears it together with the list.
    EXPECT_EQ(DocumentRegistry::getLastCreatedText(), text);

    addText(L"U");
    DocumentRegistry::forgetProject(project);
    EXPECT_TRUE(DocumentRegistry::getAllDocuments(project).empty());
    EXPECT_FALSE(DocumentRegistry::getLastCreatedText());
    EXPECT_FALSE(DocumentRegistry::getLastCreatedDocument());
}
