/*
 * Pairs each namespace with its schema text in one table and looks a schema up by walking that
 * table.
 */
#include "project/CarriedSchemas.h"

#include "project/XmlNamespaces.h"

const std::vector<CarriedSchema>& carriedSchemas()
{
    static const std::vector<CarriedSchema> schemas{
        {QV_NAMESPACE_2020, PROJECT_SCHEMA_2020},
        {QV_NAMESPACE_2013, PROJECT_SCHEMA_2013},
        {REFI_CODEBOOK_NAMESPACE_1_0, REFI_CODEBOOK_SCHEMA_1_0},
        {REFI_CODEBOOK_NAMESPACE_0_4, REFI_CODEBOOK_SCHEMA_0_4},
        {REFI_PROJECT_NAMESPACE_1_0, REFI_PROJECT_SCHEMA_1_0},
    };
    return schemas;
}

std::string_view carriedSchemaFor(std::string_view namespaceUri)
{
    // The first equal namespace wins, and the view returned points at the carried text without
    // copying it.
    for (const CarriedSchema& schema : carriedSchemas()) {
        if (namespaceUri == schema.namespaceUri)
            return schema.text;
    }
    return {};
}
