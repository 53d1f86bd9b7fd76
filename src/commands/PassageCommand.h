// The command through which codings and comments change: creating one,
// giving a coding another code, giving a passage a new range, adding and
// removing a passage, moving it, shifting many at once, and the passages of
// a document following a text edit. Codings of one code, and comments, of a
// document never overlap or meet: a passage that comes to touch others
// absorbs them, as part of the command, so the merge is undone and redone
// with it.
#pragma once

#include <memory>

#include "commands/Command.h"
#include "data/Range.h"

class PassageCommand : public Command {
public:
    PassageCommand(int kind, std::shared_ptr<Project> project);

    // The inverse for the present fields, from the state before the change.
    Ptr createInverse() const;
    Ptr execute() override;

    int getKind() const { return kind; }
    // CREATE, once run: the passage made (the merged one where it absorbed
    // others); the same object on every run.
    const std::shared_ptr<Passage>& getPassage() const { return passage; }

    // When the passage touches passages it absorbs, a new one over their hull
    // (not registered yet; a comment's memo holds all their remarks); null
    // otherwise.
    static std::shared_ptr<Passage> mergeTouching(const std::shared_ptr<Passage>& passage);

private:
    friend class Command;

    Ptr create();
    Ptr add();
    Ptr remove();
    Ptr setProperties();
    Ptr move();
    // The registered passage and those it touches give way to the merged one.
    void absorbTouching();

    std::shared_ptr<Document> document;
    std::shared_ptr<Passage> passage;
    std::shared_ptr<Code> code;
    Range range;
    int offset = 0;
    int kind;
    // SHIFT: whether passages reaching over the start of range grow.
    bool stretch = false;
    // ADD of a comment: whether the command puts the comment's memo into the
    // project (not when undoing a removal, whose nested inverse does).
    bool withMemo = true;
    // SET_PROPERTY and ADD: whether the passage absorbs those it touches (not
    // on undo, which puts back passages that lay side by side).
    bool merge = true;
    // SET_PROPERTY: a copy of the passage carrying the new attributes.
    std::unique_ptr<Passage> modifiedCopy;
};
