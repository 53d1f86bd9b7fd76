// Internal to the XML reading code of this folder (it names Xerces types):
// include it only from .cpp files.
//
// Receives the parser's warnings, errors and fatal errors while a file is
// parsed and validated. Each becomes one line on standard output, and errors
// also a record in the log, so a user's report shows why a file was refused.
// The first error is kept as the message the reader hands to the user.
#pragma once

#include <string>

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

class XmlErrorHandler : public xercesc::DefaultHandler {
public:
    void error(const xercesc::SAXParseException& problem) override;
    void fatalError(const xercesc::SAXParseException& problem) override;
    void warning(const xercesc::SAXParseException& problem) override;

    // The first error or fatal error since the last clear, as "reason in line
    // L:C"; empty when there was none.
    const std::string& getFirstError() const { return m_firstError; }
    void clear() { m_firstError.clear(); }

private:
    void report(const char* prefix, const xercesc::SAXParseException& problem, bool isError);

    std::string m_firstError;
};
