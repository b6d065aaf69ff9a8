// Makes the names of the language texts: one enumeration per section of the English language
// file, each text named after its first English words ("There is nothing to do!" in
// [Interactions] is Msg::ThereIsNothingToDo). The build runs it:
//   verbolith-make-text-keys data/languages/English.lan <build>/generated/language/TextKeys.h
// A name that an earlier key of its section already has gets its key appended (Progress_96).

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kNameWords = 5;
constexpr size_t kCommentLength = 70;

struct Section {
    const char* fileName; // as the language files spell it, compared without case
    const char* space;    // the namespace of its names
    const char* what;
};
const Section kSections[] = {
    {"interface", "Ui", "the [Interface] texts: captions of the window"},
    {"interactions", "Msg", "the [Interactions] texts: messages, questions, the status bar"},
    {"tooltips", "Tip", "the [tooltips] texts"},
    {"information", "Info", "the [information] texts: the help window"},
};

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string Trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// The key as the language files are read: an optional sign, then digits.
bool ParseKey(const std::string& text, int& key)
{
    const std::string t = Trim(text);
    size_t i = 0;
    if (i < t.size() && t[i] == '+')
        ++i;
    if (i == t.size())
        return false;
    long v = 0;
    for (; i < t.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i])))
            return false;
        v = v * 10 + (t[i] - '0');
        if (v > 100000)
            return false;
    }
    key = int(v);
    return key > 0;
}

// The text without its markup: HTML tags and entities (<b>, &amp;) count as blanks.
std::string PlainText(const std::string& text)
{
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t end = text.find('>', i);
            if (end != std::string::npos) {
                plain += ' ';
                i = end;
                continue;
            }
        }
        if (text[i] == '&') {
            size_t end = i + 1;
            while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end])))
                ++end;
            if (end < text.size() && text[end] == ';' && end > i + 1) {
                plain += ' ';
                i = end;
                continue;
            }
        }
        plain += text[i];
    }
    return plain;
}

// The first words of the text, each starting with a capital: "Right-click on the icon" is
// RightClickOnTheIcon. Letters and digits only; mnemonic marks (&) are left out.
std::string NameOf(const std::string& text, int key)
{
    std::vector<std::string> words;
    std::string word;
    for (char ch : PlainText(text) + ' ') {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 128 && std::isalnum(c)) {
            word += ch;
        } else if (ch != '&' && !word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    std::string name;
    for (size_t i = 0; i < words.size() && int(i) < kNameWords; ++i) {
        std::string w = words[i];
        w[0] = char(std::toupper(static_cast<unsigned char>(w[0])));
        name += w;
    }
    if (name.empty())
        return "Key" + std::to_string(key);
    if (std::isdigit(static_cast<unsigned char>(name[0])))
        name = "Text" + name;
    return name;
}

// The text as a one-line comment: short, and never ending in a backslash.
std::string CommentOf(const std::string& text)
{
    std::string c;
    for (char ch : text)
        c += ch == '\\' ? '/' : ch;
    if (c.size() > kCommentLength) {
        size_t cut = kCommentLength;
        while (cut > 0 && (static_cast<unsigned char>(c[cut]) & 0xC0) == 0x80)
            --cut; // not inside a UTF-8 sequence
        c = c.substr(0, cut) + "...";
    }
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: verbolith-make-text-keys English.lan TextKeys.h\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::map<std::string, std::map<int, std::string>> texts; // section -> key -> text
    std::string line, section;
    bool first = true;
    while (std::getline(in, line)) {
        if (first && line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        first = false;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string t = Trim(line);
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            section = Lower(Trim(t.substr(1, t.size() - 2)));
            continue;
        }
        const auto eq = line.find('=');
        int key = 0;
        if (eq == std::string::npos || !ParseKey(line.substr(0, eq), key))
            continue;
        texts[section].emplace(key, line.substr(eq + 1)); // the first of twin keys counts
    }

    std::ostringstream out;
    out << "#pragma once\n"
           "// Made by the build from data/languages/English.lan (tools/make_text_keys.cpp): each text\n"
           "// of the language files named after its first English words; the value is its key in the\n"
           "// files. Texts are read by name: s.mtext(Msg::Ready), s.warn({Msg::ThereIsNothingToDo}).\n";
    for (const Section& sec : kSections) {
        out << "\n// " << sec.what << "\nnamespace " << sec.space << " {\nenum Key : int {\n";
        std::set<std::string> used;
        for (const auto& [key, text] : texts[sec.fileName]) {
            std::string name = NameOf(text, key);
            if (!used.insert(name).second) {
                name += "_" + std::to_string(key);
                used.insert(name);
            }
            out << "    " << name << " = " << key << ", // " << CommentOf(text) << "\n";
        }
        out << "};\n} // namespace " << sec.space << "\n";
    }

    // written only when it changes, so that nothing is built again for nothing
    const std::string made = out.str();
    {
        std::ifstream old(argv[2], std::ios::binary);
        std::ostringstream was;
        was << old.rdbuf();
        if (old && was.str() == made)
            return 0;
    }
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << made;
    return file ? 0 : 1;
}
