// SPDX-FileCopyrightText: 2027 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Builds the program's table of texts from the translators' catalogues, and the template a new
// language starts from:
//   po_table ENGLISH.po TABLE POT LINGUAS CATALOGUE.po...
// ENGLISH.po is the source of every text and one of the catalogues too. Every fault of any
// catalogue is printed, and then nothing is written and the exit status is 1, so that a broken
// or incomplete translation stops the build. LINGUAS lists the languages other than English, as
// gettext's msgfmt wants for the desktop entry and the AppStream file.

#include "po_catalog.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>

namespace {

bool ReadFile(const std::filesystem::path &path, std::string &text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Written beside and renamed into place, so that a build stopped midway leaves no half file.
bool WriteFile(const std::filesystem::path &path, const std::string &text)
{
    const std::filesystem::path temporary = path.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
            return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

} // namespace

int main(int argc, char **argv)
{
    using namespace zorblet::po;
    if (argc < 6) {
        std::cerr << "usage: po_table ENGLISH.po TABLE POT LINGUAS CATALOGUE.po...\n";
        return 2;
    }
    std::vector<std::string> errors;
    auto read = [&](const std::filesystem::path &path) {
        std::string text;
        if (!ReadFile(path, text))
            errors.push_back(path.string() + ": cannot be read");
        return ParseCatalog(text, path.string(), errors);
    };

    const TCatalog english = read(argv[1]);
    std::string table =
        "# Made by the build from the catalogues in po/; edit those, not this.\n";
    std::string linguas = "# Made by the build: the languages of po/ other than English.\n";
    std::map<int, std::string> numbers;
    std::map<std::string, std::string> codes;
    for (int i = 5; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        const TCatalog catalog = read(path);
        const TLanguage language = LanguageOf(catalog, errors);
        CheckTranslation(english, catalog, errors);
        if (language.code != path.stem().string())
            errors.push_back(path.string() + ": the header's Language \"" + language.code
                             + "\" is not the file's name");
        if (language.number != 0) {
            if (const auto [at, added] = numbers.emplace(language.number, path.string()); !added)
                errors.push_back(path.string() + ": its X-Zorblet-Language-Number is that of "
                                 + at->second);
        }
        if (const auto [at, added] = codes.emplace(language.code, path.string()); !added)
            errors.push_back(path.string() + ": its Language is that of " + at->second);
        table += TableLines(catalog, language);
        if (language.code != "en")
            linguas += language.code + "\n";
    }
    if (!errors.empty()) {
        for (const std::string &error : errors)
            std::cerr << error << "\n";
        std::cerr << "po_table: " << errors.size() << " faults in the catalogues\n";
        return 1;
    }
    if (!WriteFile(argv[2], table) || !WriteFile(argv[3], Template(english))
        || !WriteFile(argv[4], linguas)) {
        std::cerr << "po_table: the output cannot be written\n";
        return 1;
    }
    return 0;
}
