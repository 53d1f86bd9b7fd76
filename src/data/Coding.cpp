/*
 * Joins a passage to a code and makes comparing, hashing and sorting take that code into account.
 * Changing the code of a registered coding goes through the passage registry, which updates its
 * index between the two notices; an unregistered one is changed silently.
 */
#include "data/Coding.h"

#include <utility>

#include "data/Code.h"
#include "data/Comment.h"
#include "data/Group.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"
#include "data/TextLookup.h"

Coding::Coding(DocumentPtr document, const Range& range, std::shared_ptr<Code> codeIn)
    : Passage(std::move(document), range)
    , code(std::move(codeIn))
{
    // Asks getDocument() because the parameter has been moved from. With no document the coding
    // stays in the null project.
    if (getDocument())
        setProject(getDocument()->getProject());
}

// Uses the constructor, so the copy starts with an unset codeIndexSlot instead of sharing the
// original's place in the index. The caller owns the result.
Passage* Coding::clone() const
{
    return new Coding(getDocument(), getRange(), code);
}

bool Coding::touchesPassage(const Passage::Ptr& other) const
{
    // The type check is what makes the static_cast below valid.
    if (!other || other->getPassageType() != CODING)
        return false;
    const auto& otherCoding = static_cast<const Coding&>(*other);
    return otherCoding.code == code && Passage::touches(*other);
}

std::wstring Coding::toString() const
{
    return Passage::toString() + L"  code: " + (code ? code->toString() : std::wstring());
}

// The value changes with setCode, so it is no lasting key for a coding.
int Coding::hashCode() const
{
    HashCodeBuilder builder;
    builder.append(Passage::hashCode());
    if (code)
        builder.append(code->hashCode());
    return builder.toHashCode();
}

bool Coding::isBefore(const Passage* other) const
{
    if (other->getPassageType() == CODING && getRange() == other->getRange()) {
        const auto& otherCode = static_cast<const Coding*>(other)->code;
        if (code && otherCode)
            return code->pathIsBefore(*otherCode);
    }
    return Passage::isBefore(other);
}

void Coding::setCode(const std::shared_ptr<Code>& value)
{
    if (value == code)
        return;
    // A copy that is not registered is nothing the observers know of.
    if (!PassageRegistry::getSharedPassage(this)) {
        code = value;
        return;
    }
    PassageChange change(this, PassageChange::SET, PassageChange::CODE);
    PassageRegistry::notifyPassageChanging(change);
    // Observers have just been told while the old code was still in place. The old handle is held
    // here because the registry gets only a raw pointer to it and must find the coding under that
    // code before the second notice.
    const std::shared_ptr<Code> before = std::exchange(code, value);
    PassageRegistry::codeChanged(this, before.get());
    PassageRegistry::notifyPassageChanged(change);
}

std::wstring Coding::getSource() const
{
    const auto& document = getDocument();
    if (auto* text = dynamic_cast<const Text*>(document.get()))
        return text->getPassageLocation(getRange());
    auto* memo = dynamic_cast<const Memo*>(document.get());
    if (!memo)
        return {};
    // If the owner is gone the handle is empty, every cast below gives null, and the result is
    // empty.
    auto owner = memo->getOwner().lock();
    if (auto* text = dynamic_cast<const Text*>(owner.get()))
        return text->getTitle() + L", " + lookupText(L"TEXT_COMMENT");
    if (auto* comment = dynamic_cast<const Comment*>(owner.get()))
        return lookupText(L"MEMO_FROM") + L" " + comment->getSource();
    if (auto* group = dynamic_cast<const Group*>(owner.get()))
        return group->getName() + L", " + lookupText(L"GROUP_COMMENT");
    if (auto* ownerCode = dynamic_cast<const Code*>(owner.get()))
        return ownerCode->getName() + L", " + lookupText(L"CODE_COMMENT");
    return {};
}
