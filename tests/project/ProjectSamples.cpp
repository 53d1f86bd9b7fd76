/*
 * Supplies a handwritten project document in either format generation, edits it by text
 * replacement, and asks the external xmllint for a verdict on a document. Tests take the sample,
 * change a detail with the replacements and feed the result to the loader or to a validator. The
 * sample's exact spelling matters, because the replacements search for literal pieces of it. The
 * xmllint check depends on the program being installed, so callers ask for that first.
 */
#include "ProjectSamples.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "TempDir.h"

#include "project/XmlNamespaces.h"

namespace qvtest {

std::string sampleProject(Generation generation)
{
    const bool current = generation == Generation::Current;
    const std::string ns = current ? QV_NAMESPACE_2020 : QV_NAMESPACE_2013;
    // The numbers in the sample fit its content: "ab" takes 0 and 1, the paragraph separator 2,
    // the time stamp placeholder 3 and "c" 4. So the time stamp stands at 3, the second styling
    // covers "c", and the coding 0+5 spans the whole text. The literal with the placeholder's
    // bytes is split before "c", which would otherwise be read as one more digit of the hex
    // escape.
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<qv:project xmlns:qv=\"" + ns + "\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"" + ns + " qvl3-project.xsd\">\r\n"
        "  <qv:resources>\r\n"
        "    <qv:resource id=\"r_1\" mimetype=\"audio/mpeg\" title=\"a\" uri=\"media/a.mp3\"/>\r\n"
        "  </qv:resources>\r\n"
        "  <qv:texts>\r\n"
        "    <qv:text title=\"Interview \xC3\xA4\"" + std::string(current ? " id=\"t_0\"" : "") +
        " res=\"r_1\">\r\n"
        "      <qv:content>\r\n"
        "        <qv:p>ab</qv:p>\r\n"
        "        <qv:p>\xEF\x91\xB5" "c</qv:p>\r\n"
        "      </qv:content>\r\n"
        "      <qv:stylings>\r\n"
        "        <qv:styling start=\"0\" length=\"2\" type=\"bold\"/>\r\n"
        "        <qv:styling start=\"4\" length=\"1\" type=\"" +
        std::string(current ? "strikethrough" : "underline") + "\"/>\r\n"
        "      </qv:stylings>\r\n"
        "      <qv:codings>\r\n"
        "        <qv:coding start=\"0\" length=\"5\" code=\"c_1\"/>\r\n"
        "      </qv:codings>\r\n"
        "      <qv:timestamps>\r\n"
        "        <qv:timestamp pos=\"3\" time=\"00:00:01,500\"/>\r\n"
        "      </qv:timestamps>\r\n"
        "      <qv:comments>\r\n"
        "        <qv:comment start=\"0\" length=\"2\">\r\n"
        "          <qv:content>\r\n"
        "            <qv:p>note</qv:p>\r\n"
        "          </qv:content>\r\n"
        "          <qv:codings>\r\n"
        "            <qv:coding start=\"0\" length=\"4\" code=\"c_0\"/>\r\n"
        "          </qv:codings>\r\n"
        "        </qv:comment>\r\n"
        "      </qv:comments>\r\n"
        "      <qv:memo>\r\n"
        "        <qv:content>\r\n"
        "          <qv:p/>\r\n"
        "        </qv:content>\r\n"
        "      </qv:memo>\r\n"
        "    </qv:text>\r\n"
        "  </qv:texts>\r\n"
        "  <qv:codes>\r\n"
        "    <qv:code id=\"c_0\" name=\"A\" color=\"#FF0000\" pos=\"0\">\r\n"
        "      <qv:memo>\r\n"
        "        <qv:content>\r\n"
        "          <qv:p>m</qv:p>\r\n"
        "        </qv:content>\r\n"
        "      </qv:memo>\r\n"
        "    </qv:code>\r\n"
        "    <qv:code id=\"c_1\" name=\"B\" color=\"#044B9B\" pos=\"0\" parent=\"c_0\"/>\r\n"
        "  </qv:codes>\r\n";
    // The group refers to the text by "t_0", an id that is written for the current generation
    // only.
    if (current) {
        xml +=
            "  <qv:groups>\r\n"
            "    <qv:group name=\"G\">\r\n"
            "      <qv:member ref=\"t_0\"/>\r\n"
            "      <qv:memo>\r\n"
            "        <qv:content>\r\n"
            "          <qv:p/>\r\n"
            "        </qv:content>\r\n"
            "      </qv:memo>\r\n"
            "    </qv:group>\r\n"
            "  </qv:groups>\r\n";
    }
    xml +=
        "  <qv:allMemos>\r\n"
        "    <qv:memo>\r\n"
        "      <qv:content>\r\n"
        "        <qv:p>all</qv:p>\r\n"
        "      </qv:content>\r\n"
        "    </qv:memo>\r\n"
        "  </qv:allMemos>\r\n"
        "</qv:project>\r\n";
    return xml;
}

std::string withReplacements(std::string text,
                             const std::vector<std::pair<std::string, std::string>>& replacements)
{
    // Pairs are applied in order to the text as changed so far, and each replaces the first match
    // only. A "from" that occurs more than once needs enough context around it to hit the right
    // place.
    for (const auto& [from, to] : replacements) {
        const std::size_t at = text.find(from);
        if (at == std::string::npos) {
            // Marks the test as failed without ending it, and the remaining pairs are still
            // applied.
            ADD_FAILURE() << "sample has no \"" << from << "\"";
            continue;
        }
        text.replace(at, from.size(), to);
    }
    return text;
}

bool haveXmllint()
{
    // Being static, the result is worked out on the first call, so the shell is started once per
    // run.
    static const bool found = std::system("xmllint --version >/dev/null 2>&1") == 0;
    return found;
}

bool xmllintAccepts(std::string_view schema, const std::string& xml)
{
    TempDir dir;
    writeFileBytes(dir.file("schema.xsd"), std::string(schema));
    writeFileBytes(dir.file("doc.xml"), xml);
    const std::string command = "xmllint --nonet --noout --schema '" +
                                dir.file("schema.xsd").string() + "' '" +
                                dir.file("doc.xml").string() + "' >/dev/null 2>&1";
    // Exit status 0 means the document was accepted. The folder lives until the function returns,
    // so both files are there while the command runs.
    return std::system(command.c_str()) == 0;
}

} // namespace qvtest
