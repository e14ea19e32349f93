# cmake -DINPUT=<file.mo> -DOUTPUT=<file.cpp> -P EmbedCatalogue.cmake
# Writes the catalogue's bytes as ombrix::messages::russianCatalogueBytes().
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "(([^,]*,){16})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Made by cmake/EmbedCatalogue.cmake from ru.mo; not to be edited.
#include \"messages/catalogue.h\"

namespace ombrix::messages {
namespace {
constexpr char bytes[] = {
    ${bytes}
};
} // namespace

std::string_view russianCatalogueBytes()
{
    return {bytes, sizeof bytes};
}

} // namespace ombrix::messages
")
