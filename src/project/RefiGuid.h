// GUIDs of the REFI-QDA exchange files: written as random version-4 UUIDs in
// lower case without braces; read in any case, with or without braces.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class RefiGuidGenerator {
public:
    // Seeds its engine once from the system's cryptographic random source.
    RefiGuidGenerator();
    ~RefiGuidGenerator();
    RefiGuidGenerator(const RefiGuidGenerator&) = delete;
    RefiGuidGenerator& operator=(const RefiGuidGenerator&) = delete;

    // A new GUID, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lower case.
    std::string next();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The key under which a GUID from a file is compared: surrounding blanks and
// one pair of braces dropped, ASCII letters in lower case.
std::string normaliseGuid(std::string_view guid);
