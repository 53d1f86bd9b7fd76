// The record handed to the document observers when a document changes.
#pragma once

#include "data/Range.h"

class Document;

class DocumentChange {
public:
    // What happened.
    static constexpr int SET = 1;
    static constexpr int ADDED = 2;
    static constexpr int APPENDED = 3;
    static constexpr int REMOVED = 4;
    static constexpr int SHIFTED = 10;
    // Which aspect changed.
    static constexpr int TEXT = 1;
    // Aspects are distinct single bits, unlike the actions, where APPENDED (3) is a value of its
    // own and not SET joined with ADDED.
    static constexpr int STYLE = 4;
    static constexpr int TITLE = 8;
    static constexpr int MEDIA_PATH = 16;
    static constexpr int TIMESTAMPS = 32;

    DocumentChange(Document* document, const Range& range, int action, int what)
        : document(document)
        , range(range)
        , action(action)
        , what(what)
    {
    }

    Document* getDocument() const { return document; }
    const Range& getRange() const { return range; }
    int getAction() const { return action; }
    int getWhat() const { return what; }

private:
    // Not owned: the record does not keep the document alive.
    Document* document;
    // In a text removal these are offsets from before the cut, as the notice is sent once the
    // characters are gone.
    Range range;
    int action;
    int what;
};
