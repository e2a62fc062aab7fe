#pragma once
// One pipe piece of a puzzle gate as the game reasons about it: its kind as laid out, its turn, its exits
// as cell offsets (-1 left, 1 right, -W up, W down) and its look (bare, holding its diamond, charged).
// The gate's piece sprite shows the texture it names.
#include <optional>
#include <string>
#include <vector>

class cPipePiece {
public:
    enum class Look {
        Bare,      // the plain picture: no diamond yet, or turned a moment ago
        Uncharged, // "_din": holds its diamond, not charged
        Charged,   // "_charged"
    };
    static constexpr int KINDS = 11; // kinds 1 to 11: four elbows, the cross, four tees, two straights

    // A piece of `kind` in column gridX, row gridY of a gate `stride` cells wide, at its kind's rotation.
    cPipePiece(int kind, int stride, int gridX, int gridY);

    // The exits of a kind as laid out, before any turn.
    static std::vector<int> exitsOfKind(int kind, int stride);
    // The rotation of a kind as laid out; none for the cross, the upright tee and the upright straight,
    // which keep their laid-out orientation when the gate scrambles.
    static std::optional<double> startRotationOf(int kind);
    // The kind whose picture shows a piece of this kind's family at the rotation.
    static int textureKind(int kind, double rotation);

    // A quarter turn clockwise; refused (false) while the piece looks bare, unless forced. The piece then
    // looks bare until the next charge check.
    bool rotatePiece(bool bForce = false);
    // Its diamond has landed: it holds it, uncharged until the next check.
    void diamondAdded();
    bool isCharged() const { return look == Look::Charged; }
    // The charge check against the gate's pieces (by cell, null for an empty cell): charged unless an exit
    // points off the grid, at an empty cell or at a piece without the exit back. True when the piece has
    // just become charged (the gate plays "powerup_charge").
    bool checkCharged(const std::vector<const cPipePiece*>& pieces, int width, int height);
    // Whether every exit meets a matching exit of a neighbour.
    bool connects(const std::vector<const cPipePiece*>& pieces, int width, int height) const;
    // The texture of the look: "section" + the kind of the rotation, then "", "_din" or "_charged".
    std::string texture() const;
    int cell() const { return gridY * stride + gridX; }
    bool hasExit(int offset) const;

    std::vector<int> exits;
    int stride = 2;
    int gridX = 0;
    int gridY = 0;
    double fRotation = 0;
    std::optional<double> fStartRotation;
    int index = 1; // the kind as laid out; a turn leaves it
    Look look = Look::Bare;
};
