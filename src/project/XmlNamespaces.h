// Namespace URIs of the XML files the system reads and writes. The two own
// URIs are fixed for ever: files in the field carry them.
#pragma once

// The current own project format (".qvl3"), read and written.
inline constexpr char QV_NAMESPACE_2020[] = "http://www.tarnwick.example/2020/quarvelyn";
// The older own project format (".qv"), read only.
inline constexpr char QV_NAMESPACE_2013[] = "http://www.tarnwick.example/2013/qv/analyse";

// REFI-QDA exchange formats.
inline constexpr char REFI_CODEBOOK_NAMESPACE_1_0[] = "urn:QDA-XML:codebook:1.0";
inline constexpr char REFI_CODEBOOK_NAMESPACE_0_4[] = "urn:QDA-XML:codebook:0:4";
inline constexpr char REFI_PROJECT_NAMESPACE_1_0[] = "urn:QDA-XML:project:1.0";

inline constexpr char XML_SCHEMA_INSTANCE_NAMESPACE[] = "http://www.w3.org/2001/XMLSchema-instance";
