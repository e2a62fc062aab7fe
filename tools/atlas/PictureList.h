#pragma once
// The list of pictures and the page that holds each: one picture a line,
//   PAGE NAME SOURCE [KEY=VALUE ...]
// EDGES=repeat (on any line) fills the picture's margin in the page with its own edge pixels instead of
// transparency: for pictures laid edge to edge (frame pieces, floor tiles, backgrounds, door halves), whose
// joins would otherwise show a faint line wherever filtering reaches into the margin.
// SOURCE is an SVG, an SVG template (".svg.in", whose ${KEY} take the line's values; a value "@FILE"
// takes that file's text) or a PNG made by another tool. A line that begins with # is a comment.
//   share GROUP NAME...
// marks pictures that must share one page (NAME may hold the wildcards * and ?); several lines may add to
// one group.
#include <string>
#include <vector>

struct Picture {
    int page = 0;
    std::string name;
    std::string source;       // the file as found
    bool png = false;         // a baked bitmap in full-size pixels
    bool repeatEdges = false; // the margin repeats the edge pixels (EDGES=repeat)
    std::string svg;          // the SVG text (templates expanded)
    int line = 0;
};

struct ShareGroup {
    std::string name;
    std::vector<std::string> patterns;
    int line = 0; // where it is first named
};

// Reads the list; source files are looked for in each folder of `dirs` in order. Errors go to `error`.
bool readPictureList(const std::string& listPath, const std::vector<std::string>& dirs, std::vector<Picture>& out,
                     std::vector<ShareGroup>& groups, std::string& error);

// The page that each group's pictures share; false (naming the group and the pictures) when a pattern
// matches nothing or the group's pictures are listed on more than one page.
bool sharedPages(const std::vector<Picture>& pictures, const std::vector<ShareGroup>& groups,
                 std::vector<int>& pageOfGroup, std::string& error);
