// Internal to the XML reading code of this folder (it names Xerces types):
// include it only from .cpp files.
//
// The parser's only way to external resources. It answers a request for the
// schema grammar of a namespace with the carried schema text of that
// namespace, chosen by the namespace alone whatever location the file names;
// everything else (DTDs, external entities, schema imports and includes,
// unknown namespaces) gets nothing, and since the parser's own resolution is
// switched off, nothing is then read from the disk or the network.
#pragma once

#include <xercesc/util/XMLEntityResolver.hpp>

class QvSchemaResolver : public xercesc::XMLEntityResolver {
public:
    xercesc::InputSource* resolveEntity(xercesc::XMLResourceIdentifier* resource) override;
};
