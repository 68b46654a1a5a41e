#include "drawing/TikzPicture.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>
#include <utility>

#include "drawing/AttackGraph.h"
#include "drawing/LabelStyle.h"
#include "model/Theory.h"

namespace velmora {

namespace {

// A number of points, to two decimals at most.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string number(text);
    while (number.back() == '0')
        number.pop_back();
    if (number.back() == '.')
        number.pop_back();
    return number == "-0" ? "0" : number;
}

// A layout point in the picture's frame: TikZ's y grows upwards.
std::string Point(TPoint point) {
    return '(' + Number(point.X) + ", " + Number(-point.Y) + ')';
}

// "{rgb,255:red,0;green,114;blue,178}" for "#0072b2".
std::string Colour(std::string_view hex) {
    const auto part = [&](std::size_t at) {
        return std::to_string(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16));
    };
    return "{rgb,255:red," + part(1) + ";green," + part(3) + ";blue," + part(5) + '}';
}

std::string LabelStyleName(TNodeLabel label) {
    switch (label) {
    case TNodeLabel::In:
        return "argument IN";
    case TNodeLabel::Out:
        return "argument OUT";
    case TNodeLabel::InAndOut:
        return "argument IN and OUT";
    case TNodeLabel::Undec:
        return "argument UNDEC";
    case TNodeLabel::Undecided:
        break;
    }
    return "argument neither";
}

std::string StyleDefinition(std::string_view name, const TLabelStyle& style) {
    std::string definition = "  " + std::string(name) +
                             "/.style={argument, fill=" + Colour(style.Fill) +
                             ", draw=" + Colour(style.Border) + ", text=" + Colour(style.Text) +
                             ", line width=" + Number(style.BorderWidth) + "bp";
    if (style.Dashed)
        definition += ", dashed";
    return definition + "},\n";
}

// The styles an author restyles. UNDEC, the third label of an extension's
// labelling, is filled light, apart from an argument labelled neither.
std::string Styles() {
    std::string styles = "\\begin{tikzpicture}[x=1bp, y=1bp,\n"
                         "  argument/.style={draw, rounded corners=3bp, inner sep=3bp, "
                         "font=\\sffamily\\small},\n";
    styles += StyleDefinition("argument IN", kInStyle);
    styles += StyleDefinition("argument OUT", kOutStyle);
    styles += StyleDefinition("argument UNDEC", kUndecStyle);
    styles += StyleDefinition("argument neither", kUndecidedStyle);
    styles += StyleDefinition("argument IN and OUT", kInAndOutStyle);
    styles += "  attack/.style={->, >=stealth, thin},\n"
              "]\n";
    return styles;
}

std::string NodeName(std::uint32_t arg) {
    return "a" + std::to_string(arg);
}

std::string Nodes(const TDrawing& drawing, const TColouring& colouring) {
    std::string nodes;
    for (const TDrawnNode& node : drawing.Nodes) {
        const std::string style =
            colouring.empty() ? "argument" : LabelStyleName(colouring.at(node.Arg));
        nodes += "\\node[" + style + "] (" + NodeName(node.Arg) + ") at " + Point(node.Centre) +
                 " {" + LatexText(node.Text) + "};\n";
    }
    return nodes;
}

// An arrow along the layout's curve, from the attacker's border to the
// target's: TikZ meets each border towards the nearest control point, so
// the arrow fits the nodes whatever font the document gives them.
std::string CurvedArrow(const TDrawnEdge& edge) {
    std::string path = "\\draw[attack] (" + NodeName(edge.Attacker) + ")";
    const std::vector<TPoint>& curve = edge.Curve;
    for (std::size_t at = 1; at + 2 < curve.size(); at += 3) {
        path += " .. controls " + Point(curve[at]) + " and " + Point(curve[at + 1]) + " .. ";
        path +=
            at + 3 < curve.size() - 1 ? Point(curve[at + 2]) : "(" + NodeName(edge.Target) + ")";
    }
    return path + ";\n";
}

// sfdp's arrows are straight, so the two of a mutual attack would lie on
// one line: each bends to its own left instead.
std::string Arrows(const TDrawing& drawing) {
    std::set<std::pair<std::uint32_t, std::uint32_t>> attacks;
    for (const TDrawnEdge& edge : drawing.Edges)
        attacks.emplace(edge.Attacker, edge.Target);
    std::string arrows;
    for (const TDrawnEdge& edge : drawing.Edges) {
        const bool self = edge.Attacker == edge.Target;
        const bool mutual = !self && attacks.count({edge.Target, edge.Attacker}) != 0;
        const std::string ends = "(" + NodeName(edge.Attacker) + ") to";
        if (edge.Curve.size() >= 4 && (drawing.Engine == TLayoutEngine::Dot || self))
            arrows += CurvedArrow(edge);
        else if (self)
            arrows += "\\draw[attack] " + ends + "[loop above] (" + NodeName(edge.Target) + ");\n";
        else
            arrows += "\\draw[attack] " + ends + (mutual ? "[bend left=12] (" : " (") +
                      NodeName(edge.Target) + ");\n";
    }
    return arrows;
}

// One sample of each label, in a row below the graph, each to the right of
// the one before. A three-valued colouring names UNDEC in the place of
// neither, as the window's legend does.
std::string Legend(const TDrawing& drawing, const TColouring& colouring) {
    const bool threeValued =
        std::find(colouring.begin(), colouring.end(), TNodeLabel::Undec) != colouring.end();
    std::string legend = "% The legend: remove the lines from here to the end of the picture.\n";
    std::string place = "(0, " + Number(-drawing.Height - 24) + ")";
    int sample = 0;
    for (TNodeLabel label :
         {TNodeLabel::In, TNodeLabel::Out, threeValued ? TNodeLabel::Undec : TNodeLabel::Undecided,
          TNodeLabel::InAndOut}) {
        const std::string name = "legend" + std::to_string(sample++);
        legend += "\\node[" + LabelStyleName(label) + ", anchor=west] (" + name + ") at ";
        legend += place + " {" + LatexText(StyleOf(label).Legend) + "};\n";
        place = "([xshift=6bp]" + name + ".east)";
    }
    return legend;
}

// How LaTeX is told each character that it would not print as itself.
// Four are taken from the T1 encoding's fonts: the default encoding, OT1,
// has other glyphs in their places, and no straight double quote at all. A
// hyphen is followed by an empty group, so that no dash is made of two.
struct TLatexEscape {
    char Character;
    std::string_view Latex;
};

constexpr TLatexEscape kLatexEscapes[] = {
    {'\\', "{\\fontencoding{T1}\\selectfont\\char92}"},
    {'<', "{\\fontencoding{T1}\\selectfont\\char60}"},
    {'>', "{\\fontencoding{T1}\\selectfont\\char62}"},
    {'|', "{\\fontencoding{T1}\\selectfont\\char124}"},
    {'"', "{\\fontencoding{T1}\\selectfont\\char34}"},
    {'{', "\\{"},
    {'}', "\\}"},
    {'#', "\\#"},
    {'$', "\\$"},
    {'%', "\\%"},
    {'&', "\\&"},
    {'_', "\\_"},
    {'~', "\\textasciitilde{}"},
    {'^', "\\textasciicircum{}"},
    {'\'', "\\textquotesingle{}"},
    {'`', "\\textasciigrave{}"},
    {'-', "-{}"},
    {' ', "\\ "},
};

} // namespace

std::string LatexText(std::string_view text) {
    std::string latex;
    latex.reserve(text.size());
    for (char c : text) {
        const auto* escape = std::find_if(std::begin(kLatexEscapes), std::end(kLatexEscapes),
                                          [c](const TLatexEscape& e) { return e.Character == c; });
        if (escape != std::end(kLatexEscapes))
            latex += escape->Latex;
        else
            latex += c;
    }
    return latex;
}

std::string TikzPicture(const TTheory& theory, const TColouring& colouring,
                        const TRunControl& control) {
    const TDrawing drawing = LayOut(theory, control);
    std::string picture =
        "% The attack graph, drawn by Velmora. It needs \\usepackage{tikz}; restyle it\n"
        "% through the styles below.\n";
    picture += Styles();
    picture += Nodes(drawing, colouring);
    picture += Arrows(drawing);
    if (!colouring.empty())
        picture += Legend(drawing, colouring);
    return picture + "\\end{tikzpicture}\n";
}

} // namespace velmora
