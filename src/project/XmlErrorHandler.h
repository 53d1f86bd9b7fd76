// Internal to the XML reading code of this folder (it names Xerces types):
// include it only from .cpp files.
//
// Receives the parser's warnings, errors and fatal errors while a file is
// parsed and validated. Each becomes one line on standard output, and errors
// also a record in the log, so a user's report shows why a file was refused.
// The first error is kept as the message the reader hands to the user. A
// file is refused for its first error; at MAX_PROBLEMS errors the handler
// stops the parse, so a file of millions of broken references costs neither
// the time to report each nor the memory of their log records.
#pragma once

#include <string>

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

class XmlErrorHandler : public xercesc::DefaultHandler {
public:
    static constexpr int MAX_PROBLEMS = 100;
    // Thrown out of the parse at the MAX_PROBLEMS-th error.
    struct TooManyProblems {};

    void error(const xercesc::SAXParseException& problem) override;
    void fatalError(const xercesc::SAXParseException& problem) override;
    void warning(const xercesc::SAXParseException& problem) override;

    // The first error or fatal error since the last clear, as "reason in line
    // L:C"; empty when there was none.
    const std::string& getFirstError() const { return m_firstError; }
    void clear()
    {
        m_firstError.clear();
        m_problems = 0;
    }

private:
    void report(const char* prefix, const xercesc::SAXParseException& problem, bool isError);

    std::string m_firstError;
    int m_problems = 0;
};
