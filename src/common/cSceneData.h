#pragma once
// The ten scene files, parsed once at start into plain records. A scene start only walks these records
// (cSceneManager builds them into display objects), so no scene reads XML again.
#include <string>
#include <string_view>
#include <vector>

// One object of a scene file. Missing numbers read as 0 and missing texts as the empty text: the loader
// does not validate.
struct cSceneObject {
    std::string type;
    std::string identifier;
    std::string linkage;
    double x = 0;
    double y = 0;
    double scaleX = 0;
    double scaleY = 0;
    double rotation = 0;
    double alpha = 0;
    double width = 0;
    double height = 0;
    std::string text;
    double fontsize = 0;
    std::string halign;
    // Layers only: the first "children" object records, in document order.
    std::vector<cSceneObject> children;
};

class cSceneData {
public:
    // Parses the embedded files in the order menu, game, game_over, game_over_map, solitaire_select,
    // map, paygate, preplaymenu, help, complete.
    static void init();
    // A scene document: its root is a layer record whose own identifier and transform are not used.
    static cSceneObject parse(std::string_view xml);
    // The embedded name of a scene file ("menu" is "scenes/menu.xml").
    static std::string fileName(std::string_view scene);

    static cSceneObject menuXML;
    static cSceneObject gameXML;
    static cSceneObject gameOverXML;
    static cSceneObject gameOverMapXML;
    static cSceneObject sSelectXML;
    static cSceneObject mapXML;
    static cSceneObject paygateXML;
    static cSceneObject prePlayXML;
    static cSceneObject helpXML;
    static cSceneObject completeXML;
};
