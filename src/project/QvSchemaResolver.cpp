#include "project/QvSchemaResolver.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLGrammarPool.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>

#include "project/CarriedSchemas.h"
#include "project/XmlText.h"

xercesc::InputSource* QvSchemaResolver::resolveEntity(xercesc::XMLResourceIdentifier* resource)
{
    if (!resource || resource->getResourceIdentifierType() !=
                         xercesc::XMLResourceIdentifier::SchemaGrammar)
        return nullptr;
    const XMLCh* namespaceUri = resource->getNameSpace();
    if (!namespaceUri)
        return nullptr;
    const std::string_view text = carriedSchemaFor(utf8FromXml(namespaceUri));
    if (text.empty())
        return nullptr;
    // The parser owns and deletes the source; the bytes live as long as the
    // program, so they are neither copied nor adopted.
    return new xercesc::MemBufInputSource(reinterpret_cast<const XMLByte*>(text.data()),
                                          text.size(), "Raw-XML-Doc", false,
                                          xercesc::XMLPlatformUtils::fgMemoryManager);
}
