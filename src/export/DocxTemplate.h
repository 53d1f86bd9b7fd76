// The template docx package compiled into the program from
// src/export/docx-template by the build.
#pragma once

#include <span>
#include <string_view>

struct DocxTemplateEntry {
    std::string_view name; // ends in "/" for a folder entry
    std::string_view bytes;
};

// Every entry of the package in archive order.
std::span<const DocxTemplateEntry> docxTemplateEntries();
