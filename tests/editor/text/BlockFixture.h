// Blocks over documents built in code, measured by the fake measurer: every
// character 10 pixels wide, lines 16 pixels high, stripe rows 4 pixels.
#pragma once

#include "../../data/ModelFixture.h"
#include "FakeMeasurer.h"
#include "data/Comment.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "editor/text/Block.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class BlockTest : public ModelTest {
protected:
    static constexpr int STRIPE = 4;
    static constexpr int LABEL_GAP = 5;

    void TearDown() override
    {
        Block::deleteChain(head);
        head = nullptr;
        ModelTest::TearDown();
    }

    std::shared_ptr<Text> text(const std::vector<std::wstring>& paragraphs, const std::wstring& title = L"Interview")
    {
        return std::make_shared<Text>(title, paragraphs, nullptr, project);
    }

    // A comment over the range whose memo holds the paragraphs.
    std::shared_ptr<Comment> comment(const std::shared_ptr<Document>& document, const Range& range,
                                     const std::vector<std::wstring>& memoParagraphs = {L"note"})
    {
        auto made = std::make_shared<Comment>(document, range, nullptr);
        made->setMemo(std::make_shared<Memo>(Memoable::WeakPtr(made), memoParagraphs));
        comments.push_back(made);
        return made;
    }

    Block* block(const std::shared_ptr<Document>& document, int start, int length, int visibleCodings = 0)
    {
        return new Block(document, start, length, visibleCodings, &measurer, testFont(), false, -1, STRIPE,
                         LABEL_GAP);
    }
    // A block of the whole document added to the chain and split into
    // paragraphs, as the editor adds a document.
    Block* add(const std::shared_ptr<Document>& document)
    {
        Block* made = block(document, 0, document->getLength());
        head = Block::addToChain(head, made);
        return split(made);
    }
    Block* add(const std::shared_ptr<Document>& document, int start, int length)
    {
        Block* made = block(document, start, length);
        head = Block::addToChain(head, made);
        return split(made);
    }
    // A block of the whole document behind the last one, as the editor
    // appends the documents it shows.
    Block* append(const std::shared_ptr<Document>& document)
    {
        Block* made = block(document, 0, document->getLength());
        if (Block* last = head ? head->lastOfChain() : nullptr; !last || !Block::tryMerge(last, made))
            last ? Block::link(last, made, false) : void(head = made);
        return split(made);
    }
    // Splitting may put an empty block in front of the head.
    Block* split(Block* made)
    {
        made->splitIntoParagraphs();
        while (head->getPrev())
            head = head->getPrev();
        return made;
    }
    // Each block as "start-end", "[memo]" for memo blocks, "|" before a block
    // that starts a new group.
    std::string chain() const
    {
        std::string out;
        for (Block* x = head; x; x = x->getNext()) {
            if (x != head)
                out += x->getGroupLeader() == x ? " | " : " ";
            if (x->getDocument()->getType() == Document::MEMO)
                out += "[memo]";
            else
                out += std::to_string(x->getStart()) + "-" + std::to_string(x->getEnd());
        }
        return out;
    }
    Block* nth(int n) const
    {
        Block* x = head;
        while (x && n-- > 0)
            x = x->getNext();
        return x;
    }
    void layoutAll(int width)
    {
        for (Block* x = head; x; x = x->getNext())
            x->layout(x->buildTokens(1.0, width), width);
    }

    FakeMeasurer measurer;
    Block* head = nullptr;
    std::vector<std::shared_ptr<Comment>> comments;
};
