/*
 * Makes new GUID strings from one seeded Mersenne Twister and brings GUIDs read from elsewhere to
 * one comparable form. The two paths share no state; what next() returns already has the form
 * normaliseGuid gives.
 */
#include "project/RefiGuid.h"

#include <random>

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

struct RefiGuidGenerator::Impl {
    std::mt19937 engine;
    // Refers to engine instead of copying it, so engine must be declared before it, and an Impl
    // must not be copied or moved.
    boost::uuids::basic_random_generator<std::mt19937> generator;

    static std::mt19937 seeded()
    {
        std::random_device source;
        std::seed_seq seed{source(), source(), source(), source(), source(), source(), source(), source()};
        return std::mt19937(seed);
    }
    Impl() : engine(seeded()), generator(engine) {}
};

RefiGuidGenerator::RefiGuidGenerator() : m_impl(std::make_unique<Impl>()) {}

RefiGuidGenerator::~RefiGuidGenerator() = default;

std::string RefiGuidGenerator::next()
{
    return boost::uuids::to_string(m_impl->generator());
}

std::string normaliseGuid(std::string_view guid)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!guid.empty() && isBlank(guid.front()))
        guid.remove_prefix(1);
    while (!guid.empty() && isBlank(guid.back()))
        guid.remove_suffix(1);
    // Blanks go first, so " {AB} " gives "ab"; blanks inside the braces stay.
    if (guid.size() >= 2 && guid.front() == '{' && guid.back() == '}')
        guid = guid.substr(1, guid.size() - 2);
    std::string key(guid);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}
