// Edits of the model that are made of commands run on the project's stack,
// so the change that caused them undoes them with itself: the passages
// following a text edit, the equally named children joined after a merge of
// codes, an item leaving its groups before it is removed, the TABs of a
// fixed-width display replaced. The model below the commands runs none.
#pragma once

#include "data/Code.h"
#include "data/Document.h"
#include "data/Groupable.h"
#include "data/Range.h"

#include <memory>

class CommandBundle;
class Project;

// The passages follow text inserted at inserted.start (inserted.length
// characters) or the removal of removed, through passage commands, so the
// text command undoes them with itself. Every new range is worked out before
// any passage changes.
void adjustPassagesForInsertion(const Range& inserted, const std::shared_ptr<Document>& document);
void adjustPassagesForRemoval(const Range& removed, const std::shared_ptr<Document>& document);

// Merges each child from index first on into the first equally named child
// below first, through the merge-codes command.
void mergeEqualNamedChildren(int first, const Code::Ptr& parent);

// Takes the item out of every group through remove-member commands, so the
// removals are undone with the change that caused them.
void removeFromAllGroups(const Groupable::WeakPtr& item);

// Replaces every TAB of the document by the spaces that reach the next tab
// stop of its display line, one TAB at a time, each one undo step.
void replaceTabsBySpaces(Document& document, int lineWidth, int tabSize);
// Adds to the bundle one command for each document of the project that holds
// a TAB, replacing its TABs as replaceTabsBySpaces does; adds nothing when no
// document holds one. Executed, the bundle is one undo step, and its redo
// gives the same spaces again.
void addTabReplacements(CommandBundle& bundle, const std::shared_ptr<Project>& project, int lineWidth, int tabSize);
