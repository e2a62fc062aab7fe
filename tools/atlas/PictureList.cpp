/*
 * Turns the list into Picture records and checks that share groups hold together. readPictureList
 * goes line by line: it splits the line into words, finds the source in the folders, and for an
 * SVG loads the text and fills in its ${KEY} places, while a PNG is only located. sharedPages runs
 * on the finished records, since a share line may name pictures listed further down. Both stop at
 * the first problem with a message in error, and what they had already put into their output stays
 * there.
 */
#include "tools/atlas/PictureList.h"

#include <algorithm>
#include <filesystem>
#include <fnmatch.h>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// The first folder that has the file wins, so the order of dirs decides between files of one name.
// An empty answer means not found, which is also the answer when dirs is empty.
std::string findFile(const std::string& rel, const std::vector<std::string>& dirs) {
    for (const std::string& d : dirs) {
        std::filesystem::path p = std::filesystem::path(d) / rel;
        if (std::filesystem::is_regular_file(p)) {
            return p.string();
        }
    }
    return {};
}

// Splits a line at blanks; a double-quoted stretch keeps its blanks (the quotes go).
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    // any marks a word as begun even without characters, so "" gives an empty word while a run of
    // blanks gives none. Quotes may open inside a word: KEY="a b" is the one word KEY=a b.
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (any) {
                out.push_back(cur);
            }
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) {
        out.push_back(cur);
    }
    return out;
}

// Makes a single pass: inserted values are not searched again, so a ${KEY} inside a value waits
// for the caller's next pass. With A=x${B}, the text ${A}! becomes x${B}!. text changes only on
// success.
bool expand(std::string& text, const std::map<std::string, std::string>& values, std::string& error) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find("${", i);
        if (open == std::string::npos) {
            out.append(text, i, std::string::npos);
            break;
        }
        size_t close = text.find('}', open);
        if (close == std::string::npos) {
            error = "unclosed ${";
            return false;
        }
        out.append(text, i, open - i);
        std::string key = text.substr(open + 2, close - open - 2);
        auto it = values.find(key);
        if (it == values.end()) {
            error = "no value for ${" + key + "}";
            return false;
        }
        out += it->second;
        i = close + 1;
    }
    text = out;
    return true;
}

} // namespace

bool readPictureList(const std::string& listPath, const std::vector<std::string>& dirs, std::vector<Picture>& out,
                     std::vector<ShareGroup>& groups, std::string& error) {
    std::ifstream in(listPath);
    if (!in) {
        error = "cannot read " + listPath;
        return false;
    }
    std::set<std::string> seen;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // Only whole lines are comments: colours like FILL=#b3261e hold a '#'.
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        std::vector<std::string> w = words(line);
        // A line holding just a carriage return passes the test above but has no words.
        if (w.empty()) {
            continue;
        }
        auto fail = [&](const std::string& why) {
            error = listPath + ":" + std::to_string(n) + ": " + why;
            return false;
        };
        if (w[0] == "share") {
            if (w.size() < 3) {
                return fail("expected: share GROUP NAME...");
            }
            auto g = std::find_if(groups.begin(), groups.end(), [&](const ShareGroup& x) { return x.name == w[1]; });
            if (g == groups.end()) {
                groups.push_back({w[1], {}, n});
                g = groups.end() - 1;
            }
            g->patterns.insert(g->patterns.end(), w.begin() + 2, w.end());
            continue;
        }
        // The page is a single digit, so 12 and 5 are both refused here and the subtraction below
        // gives 0 to 4.
        if (w.size() < 3 || w[0].size() != 1 || w[0][0] < '0' || w[0][0] > '4') {
            return fail("expected: PAGE(0-4) NAME SOURCE [KEY=VALUE ...]");
        }
        Picture p;
        p.page = w[0][0] - '0';
        p.name = w[1];
        p.line = n;
        if (!seen.insert(p.name).second) {
            return fail("picture " + p.name + " is listed twice");
        }
        p.source = findFile(w[2], dirs);
        if (p.source.empty()) {
            return fail("no file " + w[2]);
        }
        p.png = p.source.size() > 4 && p.source.compare(p.source.size() - 4, 4, ".png") == 0;
        // This runs for PNG lines too; their other words are ignored, while an SVG line has each
        // one checked as KEY=VALUE below.
        for (size_t i = 3; i < w.size(); ++i) {
            if (w[i].rfind("EDGES=", 0) == 0) {
                if (w[i] != "EDGES=repeat") {
                    return fail("expected EDGES=repeat, got " + w[i]);
                }
                p.repeatEdges = true;
            }
        }
        if (!p.png) {
            if (!readFile(p.source, p.svg)) {
                return fail("cannot read " + p.source);
            }
            // NAME is there without being given, and a NAME= on the line replaces it.
            std::map<std::string, std::string> values{{"NAME", p.name}};
            for (size_t i = 3; i < w.size(); ++i) {
                // The first = splits, so a value may hold more of them: STYLE=a=b gives STYLE the
                // value a=b.
                size_t eq = w[i].find('=');
                if (eq == std::string::npos) {
                    return fail("expected KEY=VALUE, got " + w[i]);
                }
                std::string v = w[i].substr(eq + 1);
                if (!v.empty() && v[0] == '@') {
                    std::string path = findFile(v.substr(1), dirs), text;
                    if (path.empty() || !readFile(path, text)) {
                        return fail("no file " + v.substr(1));
                    }
                    v = text;
                }
                values[w[i].substr(0, eq)] = v;
            }
            // A plain .svg keeps any ${ as it stands; its values are still checked, but not used.
            bool templ = p.source.size() > 7 && p.source.compare(p.source.size() - 7, 7, ".svg.in") == 0;
            // Included fragments may hold ${KEY} of their own: expand until none is left.
            std::string why;
            // Each round opens one level of nesting. Eight rounds may run; text that still holds
            // ${ after them, as A=${A} would cause, ends in the error.
            for (int depth = 0; templ && p.svg.find("${") != std::string::npos; ++depth) {
                if (depth == 8 || !expand(p.svg, values, why)) {
                    return fail(depth == 8 ? "values include each other without end" : why);
                }
            }
        }
        out.push_back(std::move(p));
    }
    return true;
}

namespace {
// One matching pattern is enough. With no flags given, * also matches across a slash.
bool inGroup(const ShareGroup& group, const std::string& picture) {
    return std::any_of(group.patterns.begin(), group.patterns.end(),
                       [&](const std::string& p) { return fnmatch(p.c_str(), picture.c_str(), 0) == 0; });
}
} // namespace

bool sharedPages(const std::vector<Picture>& pictures, const std::vector<ShareGroup>& groups,
                 std::vector<int>& pageOfGroup, std::string& error) {
    // The result runs parallel to groups. After success no group from readPictureList is left at
    // -1, since each has at least one pattern and each pattern matched a picture.
    pageOfGroup.assign(groups.size(), -1);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const ShareGroup& group = groups[g];
        for (const std::string& pattern : group.patterns) {
            // Each pattern is tested by itself, so a mistyped name is reported even when the
            // group's other patterns match.
            if (std::none_of(pictures.begin(), pictures.end(),
                             [&](const Picture& p) { return fnmatch(pattern.c_str(), p.name.c_str(), 0) == 0; })) {
                error = "the group " + group.name + " (line " + std::to_string(group.line) + ") names " + pattern +
                        ", which is no picture of the list";
                return false;
            }
        }
        const Picture* first = nullptr;
        for (const Picture& p : pictures) {
            if (!inGroup(group, p.name)) {
                continue;
            }
            if (!first) {
                first = &p;
                pageOfGroup[g] = p.page;
            } else if (p.page != first->page) {
                error = "the group " + group.name + " must share one page, but " + first->name + " is on page " +
                        std::to_string(first->page) + " and " + p.name + " on page " + std::to_string(p.page) +
                        " (line " + std::to_string(p.line) + ")";
                return false;
            }
        }
    }
    return true;
}
