// The copy and fusion commands that bring another project (the source) into
// the open one (the target): its code system, its texts and groups, its
// project-wide memo and the memos, codings and comments on them.
//
// Each command makes its changes through nested commands and records, on its
// first run, what it made and the sub-commands it ran. A redo does not repeat
// the work: it puts the same objects back and replays the recorded
// sub-commands, so later commands still find their objects. The records of a
// run are shared by its replicas and never change afterwards, so a replica can
// be replayed any number of times.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/Command.h"

class Coding;
class Comment;
class EmptyCommand;

// Base of the copy and fusion commands: phase 0 runs the work, 1 does
// nothing, 2 replays the records.
class FusionStep : public Command {
public:
    static constexpr int FIRST_RUN = 0;
    static constexpr int EMPTY = 1;
    static constexpr int RECORDED = 2;

    explicit FusionStep(std::shared_ptr<Project> project);

    Ptr execute() final;
    Ptr executeEmpty() override;
    Ptr executeAgain() override;

    // A new command over the same records and phase; the parent keeps one
    // taken right after the first run and replays fresh replicas of it.
    virtual std::unique_ptr<FusionStep> replica() const = 0;
    int getPhase() const { return phase; }

    // Runs the step nested and answers a replica of it as it stood after the
    // run.
    static std::shared_ptr<FusionStep> runAndKeep(Ptr step);
    // Runs a fresh replica of a kept step nested.
    static void replay(const std::shared_ptr<FusionStep>& kept);

protected:
    virtual void runFirst() = 0;
    virtual void runAgain() = 0;
    // For replicas: the phase and the slots of the original.
    void copyPhaseFrom(const FusionStep& other);

private:
    int phase = FIRST_RUN;
    // Holds what commands nested in a replay make (a coding rejoined by a
    // shift, say), so that every replay brings back the same objects.
    std::shared_ptr<EmptyCommand> replaySlots;
};

// A step whose records live in a record of type RecordType, shared by its
// replicas.
template <typename Derived, typename RecordType>
class RecordedStep : public FusionStep {
public:
    using Record = RecordType;

    RecordedStep(std::shared_ptr<Project> project, std::shared_ptr<Record> record)
        : FusionStep(std::move(project))
        , record(std::move(record))
    {
    }
    std::unique_ptr<FusionStep> replica() const override
    {
        auto copy = std::make_unique<Derived>(getProject(), record);
        copy->copyPhaseFrom(*this);
        return copy;
    }

protected:
    // The record of a step that brings the source into the target, under a
    // heading naming the origin.
    template <typename Target, typename Source>
    static std::shared_ptr<Record> sourcedRecord(Target target, Source source, const CodeMap& codeMap,
                                                 const std::wstring& origin)
    {
        auto made = std::make_shared<Record>();
        made->target = std::move(target);
        made->source = std::move(source);
        made->codeMap = codeMap;
        made->origin = origin;
        return made;
    }

    std::shared_ptr<Record> record;
};

struct FusionDocumentContentRecord;
struct FusionMemoRecord;
struct FusionTextRecord;
struct CopyCodeRecord;
struct FusionAllMemoRecord;
struct FusionGroupRecord;
struct CopyTextRecord;
struct CopyGroupRecord;
struct FusionProjectRecord;

// Brings a document's text, paragraphs, styles, codings and (into a text) its
// comments into another document, under a heading naming the origin; nothing
// of the text when the target holds it already as whole paragraphs.
class FusionDocumentContentCommand : public RecordedStep<FusionDocumentContentCommand, FusionDocumentContentRecord> {
public:
    using RecordedStep::RecordedStep;
    FusionDocumentContentCommand(std::shared_ptr<Document> target, std::shared_ptr<Document> source,
                                 const CodeMap& codeMap, const std::wstring& origin);

    // Puts the excerpt of the comment whose memo the source is before the
    // source's text; set before the first run.
    void setPrefixExcerpt(bool value);

private:
    void runFirst() override;
    void runAgain() override;
    int placeContent();
    int insertContent(int position);
    int insertExcerpt(int position);

};

// Brings one comment of the source into a text of the target, joined with the
// comments already there into one comment.
class FusionMemoCommand : public RecordedStep<FusionMemoCommand, FusionMemoRecord> {
public:
    using RecordedStep::RecordedStep;
    FusionMemoCommand(std::shared_ptr<Text> target, std::shared_ptr<Comment> source, const CodeMap& codeMap,
                      const std::wstring& origin);

    void setPrefixExcerpt(bool value);
    // Tells that no comment of the target overlaps or touches the source
    // comment's range, so none need be looked for; set before the first run.
    void setAlone(bool value);

private:
    void runFirst() override;
    void runAgain() override;

};

// Brings the memo, codings and comments of a source text into the target text
// of equal title and content.
class FusionTextCommand : public RecordedStep<FusionTextCommand, FusionTextRecord> {
public:
    using RecordedStep::RecordedStep;
    FusionTextCommand(std::shared_ptr<Text> target, std::shared_ptr<Text> source, const CodeMap& codeMap,
                      const std::wstring& origin);

private:
    void runFirst() override;
    void runAgain() override;

};

// Copies the source's code tree under the target root: a code of equal name
// (case-sensitive) under the corresponding parent stands for the source code,
// any other is made; the memos are merged.
class CopyCodeCommand : public RecordedStep<CopyCodeCommand, CopyCodeRecord> {
public:
    using RecordedStep::RecordedStep;
    CopyCodeCommand(std::shared_ptr<Code> targetRoot, std::shared_ptr<Code> sourceRoot, const std::wstring& origin);

    // Every source code to the target code that stands for it; filled by the
    // first run.
    CodeMap getCodeMap() const;

private:
    void runFirst() override;
    void runAgain() override;
    void copyChildren(const std::shared_ptr<Code>& source, const std::shared_ptr<Code>& target);
    void copyMemos();

};

// Merges the source project's project-wide memo into the target's.
class FusionAllMemoCommand : public RecordedStep<FusionAllMemoCommand, FusionAllMemoRecord> {
public:
    using RecordedStep::RecordedStep;
    FusionAllMemoCommand(std::shared_ptr<Project> target, std::shared_ptr<Project> source, const CodeMap& codeMap,
                         const std::wstring& origin);

private:
    void runFirst() override;
    void runAgain() override;

};

// Gives a target group the texts standing for the source group's member texts
// and merges the group memos. The members are worked out afresh on every run.
class FusionGroupCommand : public RecordedStep<FusionGroupCommand, FusionGroupRecord> {
public:
    using RecordedStep::RecordedStep;
    FusionGroupCommand(std::shared_ptr<Group> target, std::shared_ptr<Group> source, const std::wstring& origin,
                       const CodeMap& codeMap, const DocumentMap& documentMap);

private:
    void runFirst() override;
    void runAgain() override;

};

// A source text copied as a new text of the target, with its content, styles,
// codings, comments, media path, time stamps and memo.
class CopyTextCommand : public RecordedStep<CopyTextCommand, CopyTextRecord> {
public:
    using RecordedStep::RecordedStep;
    CopyTextCommand(std::shared_ptr<Project> target, std::shared_ptr<Text> source, const CodeMap& codeMap,
                    const std::wstring& title);
    // The text the first run made.
    std::shared_ptr<Text> getCreatedText() const;

private:
    void runFirst() override;
    void runAgain() override;
    void copyMediaPathAndTimestamps();

};

// A source group copied as a new group of the target, filled by a group
// fusion.
class CopyGroupCommand : public RecordedStep<CopyGroupCommand, CopyGroupRecord> {
public:
    using RecordedStep::RecordedStep;
    CopyGroupCommand(std::shared_ptr<Project> target, std::shared_ptr<Group> source, const CodeMap& codeMap,
                     const DocumentMap& documentMap);

private:
    void runFirst() override;
    void runAgain() override;

};

// A source text whose title a target text bears with other content, and the
// number of the target's first differing non-empty paragraph.
struct TextDifference {
    std::shared_ptr<Text> text;
    int paragraph = 0;
};

// The whole fusion of a source project into the target: codes, project-wide
// memo, texts, groups; one undo step.
class FusionProjectCommand : public RecordedStep<FusionProjectCommand, FusionProjectRecord> {
public:
    using RecordedStep::RecordedStep;
    using Texts = std::vector<std::shared_ptr<Text>>;

    FusionProjectCommand(std::shared_ptr<Project> target, std::shared_ptr<Project> source, const Texts& textsToCopy,
                         const Texts& textsToMerge, const Texts& textsToRename, const std::wstring& origin);

    // Sorts the source texts by the first target text of exactly their title:
    // none (to copy), same content (to merge), other content (to rename and
    // copy, with its difference).
    static std::vector<TextDifference> classifyTexts(const std::shared_ptr<Project>& target,
                                                     const std::shared_ptr<Project>& source, Texts& textsToCopy,
                                                     Texts& textsToMerge, Texts& textsToRename);

private:
    void runFirst() override;
    void runAgain() override;

};

// The two questions of a fusion; the dialogs answer them, tests a fake.
class FusionQuestions {
public:
    virtual ~FusionQuestions() = default;
    // The label that names the source project, to confirm or edit; false
    // cancels the fusion.
    virtual bool askOriginLabel(std::wstring& label) = 0;
    // The texts of equal title and other content; asked only when there are
    // some. false cancels the fusion.
    virtual bool confirmDifferences(const std::vector<TextDifference>& differences) = 0;
};

// Fuses the loaded source project into the target as one undo step (framed by
// the fusion context) after both questions were answered; answers whether it
// ran. beforeMerge, when given, runs once both were answered and before
// anything changes (the caller's copy of the state before the merge). Either
// way the source project is closed afterwards, so no registry keeps anything
// of it.
bool fuseProject(const std::shared_ptr<Project>& target, const std::shared_ptr<Project>& source,
                 const std::wstring& initialLabel, FusionQuestions& questions,
                 const std::function<void()>& beforeMerge = {});

// Where `sought` stands in `text` as whole paragraphs (starting at a paragraph
// start, ending at a paragraph end), letter case ignored; -1 when nowhere. An
// empty `sought` stands at 0. Linear in both lengths.
int findParagraphsIgnoringCase(const std::wstring& text, const std::wstring& sought);
