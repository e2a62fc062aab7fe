#pragma once
// The list of pictures and the page that holds each: one picture a line,
//   PAGE NAME SOURCE [KEY=VALUE ...]
// SOURCE is an SVG, an SVG template (".svg.in", whose ${KEY} take the line's values; a value "@FILE"
// takes that file's text) or a PNG made by another tool. A line that begins with # is a comment.
#include <string>
#include <vector>

struct Picture {
    int page = 0;
    std::string name;
    std::string source; // the file as found
    bool png = false;   // a baked bitmap in full-size pixels
    std::string svg;    // the SVG text (templates expanded)
    int line = 0;
};

// Reads the list; source files are looked for in each folder of `dirs` in order. Errors go to `error`.
bool readPictureList(const std::string& listPath, const std::vector<std::string>& dirs, std::vector<Picture>& out,
                     std::string& error);
