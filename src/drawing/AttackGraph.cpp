#include "drawing/AttackGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include "drawing/LabelStyle.h"
#include "drawing/NodeText.h"
#include "model/Theory.h"
#include "run/Report.h"

namespace velmora {

namespace {

// Graphviz is not thread-safe: one lock for every call into it.
std::mutex& GraphvizLock() {
    static std::mutex lock;
    return lock;
}

// Graphviz's functions take `char*` for strings they only read.
char* Chars(const char* text) {
    return const_cast<char*>(text);
}

struct ContextFree {
    void operator()(GVC_t* context) const { gvFreeContext(context); }
};
struct GraphClose {
    void operator()(Agraph_t* graph) const { agclose(graph); }
};
using TContext = std::unique_ptr<GVC_t, ContextFree>;
using TGraph = std::unique_ptr<Agraph_t, GraphClose>;

// Collects what agwrite writes, for DOT without a layout.
int PutString(void* channel, const char* text) {
    static_cast<std::string*>(channel)->append(text);
    return 1;
}
int Flush(void* /*channel*/) {
    return 0;
}

// The discipline of every graph: Graphviz's own memory and ids, output to a
// string. Graphviz keeps the pointer, so it lives as long as the program.
Agdisc_t* StringDisc() {
    static Agiodisc_t writer{nullptr, PutString, Flush};
    static Agdisc_t disc{&AgMemDisc, &AgIdDisc, &writer};
    return &disc;
}

// Silences Graphviz's messages to standard error while a call runs; its last
// error is read through aglasterr instead.
class QuietGraphviz {
public:
    QuietGraphviz() : Guard(GraphvizLock()), Before(agseterr(AGMAX)) {}
    ~QuietGraphviz() { agseterr(Before); }
    QuietGraphviz(const QuietGraphviz&) = delete;
    QuietGraphviz& operator=(const QuietGraphviz&) = delete;

private:
    std::lock_guard<std::mutex> Guard;
    agerrlevel_t Before;
};

std::string LastError(std::string_view what) {
    std::string message(what);
    char* text = aglasterr();
    if (text == nullptr)
        return message;
    std::string detail(text);
    free(text); // NOLINT(cppcoreguidelines-no-malloc): aglasterr hands over malloc memory
    while (!detail.empty() && (detail.back() == '\n' || detail.back() == ' '))
        detail.pop_back();
    if (!detail.empty())
        message += ": " + detail;
    return message;
}

// Graphviz reads a label as an escape string and as HTML text: "\N" would
// be the node's key and "&amp;" an ampersand. A tooltip is read once more:
// its entities are decoded, then its backslashes taken as escapes twice
// over (for line ends, then for the node's key). A backslash and an
// ampersand of the name are written so that each reading gives them back.
std::string Protected(std::string_view text, std::string_view backslash) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\\')
            out += backslash;
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

std::string LabelText(std::string_view shown) {
    return Protected(shown, R"(\\)");
}

std::string TooltipText(std::string_view full) {
    return Protected(full, R"(\\\\)");
}

std::string StyleList(const TLabelStyle& style) {
    return style.Dashed ? "rounded,filled,dashed" : "rounded,filled";
}

std::string Number(double value) {
    std::string text = std::to_string(value);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// The legend below a coloured drawing: one sample per label, in an
// HTML-like label that every layout engine places.
std::string LegendLabel() {
    std::string html = "<table border=\"0\" cellspacing=\"8\"><tr>";
    for (TNodeLabel label :
         {TNodeLabel::In, TNodeLabel::Out, TNodeLabel::Undecided, TNodeLabel::InAndOut}) {
        const TLabelStyle& style = StyleOf(label);
        html += "<td border=\"";
        html += style.BorderWidth >= 2 ? "2" : "1";
        html += "\" style=\"rounded";
        html += style.Dashed ? ",dashed" : "";
        html += "\" bgcolor=\"";
        html += style.Fill;
        html += "\" color=\"";
        html += style.Border;
        html += "\" cellpadding=\"4\"><font color=\"";
        html += style.Text;
        html += "\">";
        html += style.Legend;
        html += "</font></td>";
    }
    html += "</tr></table>";
    return html;
}

// The graph of a theory, with its nodes and edges in theory order.
struct TBuiltGraph {
    TGraph Graph;
    std::vector<Agnode_t*> Nodes;
    struct Edge {
        Agedge_t* Edge;
        std::uint32_t Attacker;
        std::uint32_t Target;
    };
    std::vector<Edge> Edges;
    std::size_t TextBytes = 0; // of the labels and tooltips Graphviz was given
};

// Whether the nodes carry the whole name as a tooltip: only a file that
// shows tooltips needs them, and the layout never does.
enum class TTooltips { Without, With };

TBuiltGraph Build(const TTheory& theory, const TColouring& colouring, TTooltips tooltips) {
    TBuiltGraph built;
    built.Graph.reset(agopen(Chars("attacks"), Agdirected, StringDisc()));
    Agraph_t* graph = built.Graph.get();
    const bool dot = EngineFor(theory) == TLayoutEngine::Dot;

    agattr(graph, AGRAPH, Chars("outputorder"), Chars("edgesfirst"));
    agattr(graph, AGRAPH, Chars("fontname"), Chars("sans-serif"));
    // sfdp draws straight arrows, and sets the two of a mutual attack apart
    // by itself; its curved arrows would take minutes on a few hundred
    // arguments. Scaling the layout apart is twice as fast as prism's
    // overlap removal on 2,000 arguments.
    // Separate parts of the theory are laid out one by one and packed in
    // rows and columns: packing them around each other takes sfdp 16 s on
    // 2,000 attacked pairs, rows and columns 0.3 s.
    if (!dot) {
        agattr(graph, AGRAPH, Chars("overlap"), Chars("scale"));
        agattr(graph, AGRAPH, Chars("quadtree"), Chars("fast"));
        agattr(graph, AGRAPH, Chars("packmode"), Chars("array"));
    }
    if (!colouring.empty()) {
        std::string legend = LegendLabel();
        char* html = agstrdup_html(graph, legend.data());
        agattr(graph, AGRAPH, Chars("label"), html);
        agstrfree(graph, html);
        agattr(graph, AGRAPH, Chars("labelloc"), Chars("b"));
    }

    agattr(graph, AGNODE, Chars("shape"), Chars("box"));
    agattr(graph, AGNODE, Chars("fontname"), Chars("sans-serif"));
    agattr(graph, AGNODE, Chars("fontsize"), Chars("12"));
    agattr(graph, AGNODE, Chars("margin"), Chars("0.12,0.04"));
    agattr(graph, AGNODE, Chars("height"), Chars("0.3"));
    Agsym_t* label = agattr(graph, AGNODE, Chars("label"), Chars(""));
    Agsym_t* tooltip = agattr(graph, AGNODE, Chars("tooltip"), Chars(""));
    Agsym_t* id = agattr(graph, AGNODE, Chars("id"), Chars(""));
    Agsym_t* style = agattr(graph, AGNODE, Chars("style"), Chars("rounded,filled"));
    Agsym_t* fill = agattr(graph, AGNODE, Chars("fillcolor"), Chars(kUndecidedStyle.Fill.data()));
    Agsym_t* border = agattr(graph, AGNODE, Chars("color"), Chars(kUndecidedStyle.Border.data()));
    Agsym_t* text = agattr(graph, AGNODE, Chars("fontcolor"), Chars(kUndecidedStyle.Text.data()));
    Agsym_t* width = agattr(graph, AGNODE, Chars("penwidth"), Chars("1"));
    Agsym_t* edgeId = agattr(graph, AGEDGE, Chars("id"), Chars(""));
    agattr(graph, AGEDGE, Chars("arrowsize"), Chars("0.7"));

    built.Nodes.reserve(theory.Args.Count());
    for (const TArg* arg : theory.Args) {
        const std::string key = "a" + std::to_string(arg->Id);
        Agnode_t* node = agnode(graph, Chars(key.c_str()), 1);
        agxset(node, id, Chars(key.c_str()));
        const std::string shown = LabelText(ShownName(arg->Name));
        agxset(node, label, Chars(shown.c_str()));
        built.TextBytes += shown.size();
        if (tooltips == TTooltips::With) {
            const std::string whole = TooltipText(FullName(arg->Name));
            agxset(node, tooltip, Chars(whole.c_str()));
            built.TextBytes += whole.size();
        }
        if (!colouring.empty()) {
            const TLabelStyle& look = StyleOf(colouring.at(arg->Id));
            agxset(node, style, Chars(StyleList(look).c_str()));
            agxset(node, fill, Chars(std::string(look.Fill).c_str()));
            agxset(node, border, Chars(std::string(look.Border).c_str()));
            agxset(node, text, Chars(std::string(look.Text).c_str()));
            agxset(node, width, Chars(Number(look.BorderWidth).c_str()));
        }
        built.Nodes.push_back(node);
    }
    for (const TArg* target : theory.Args)
        for (const TArg* attacker : target->Attackers) {
            Agedge_t* edge =
                agedge(graph, built.Nodes[attacker->Id], built.Nodes[target->Id], nullptr, 1);
            const std::string key =
                "e" + std::to_string(attacker->Id) + "-" + std::to_string(target->Id);
            agxset(edge, edgeId, Chars(key.c_str()));
            built.Edges.push_back({edge, attacker->Id, target->Id});
        }
    return built;
}

// A layout that is freed, by gvFreeLayout, before its graph is closed.
class TLaidOut {
public:
    TLaidOut(GVC_t* context, Agraph_t* graph, TLayoutEngine engine)
        : Context(context), Graph(graph) {
        const char* name = engine == TLayoutEngine::Dot ? "dot" : "sfdp";
        // sfdp draws on the C library's random numbers, which it does not
        // seed for each layout: the second layout of a theory in a process
        // would differ from the first. Seeded here, under the lock, every
        // layout of a theory is the same, so a picture exported from the
        // window is the one it shows, and is the command line's.
        std::srand(1);
        srand48(1);
        if (gvLayout(Context, Graph, name) != 0)
            throw LayoutError(LastError("Graphviz could not lay the theory out"));
    }
    ~TLaidOut() { gvFreeLayout(Context, Graph); }
    TLaidOut(const TLaidOut&) = delete;
    TLaidOut& operator=(const TLaidOut&) = delete;

private:
    GVC_t* Context;
    Agraph_t* Graph;
};

void CheckLimit(const TTheory& theory) {
    if (!WithinLayoutLimit(theory))
        throw LayoutError("the theory has " + CountText(theory.Args.Count()) + " arguments and " +
                          CountText(AttackCount(theory)) +
                          " attacks; drawings are laid out for up to " + CountText(kMaxLayoutArgs) +
                          " arguments and " + CountText(kMaxLayoutAttacks) + " attacks");
}

// The one Graphviz context, made at the first layout and kept to the end:
// Graphviz's text layout keeps a pointer to the font names of the context
// it last measured with, so a context freed between drawings would leave
// the next drawing reading freed memory. Called under GraphvizLock().
GVC_t* SharedContext() {
    static const TContext context(gvContext());
    if (!context)
        throw LayoutError("Graphviz could not start");
    return context.get();
}

// What Graphviz takes to lay a theory out, besides the text it is given
// (which it holds, and copies while it renders): measured with sfdp on
// random theories of 2,000 to 5,000 arguments and 5 attacks each.
constexpr std::size_t kLayoutBytesPerArg = std::size_t{6} << 10;
constexpr std::size_t kLayoutBytesPerAttack = std::size_t{9} << 10;

std::string Megabytes(std::size_t bytes) {
    return std::to_string((bytes + (std::size_t{1} << 20) - 1) >> 20) + " MB";
}

// Throws DrawingBound when `control` has no room for `bytes` more.
void RequireRoom(const TRunControl& control, std::size_t bytes, const std::string& what) {
    if (!control.MayTake(bytes))
        throw DrawingBound(what + " would take about " + Megabytes(bytes) +
                           " more than the memory bound leaves");
}

void RequireLayoutRoom(const TRunControl& control, const TBuiltGraph& built) {
    const std::size_t bytes = built.Nodes.size() * kLayoutBytesPerArg +
                              built.Edges.size() * kLayoutBytesPerAttack + 2 * built.TextBytes;
    RequireRoom(control, bytes, "laying the theory out");
}

// Cairo draws a bitmap of at most this many pixels a side.
constexpr double kMaxRasterSide = 32767;
// Graphviz's resolution for bitmaps, in dots an inch; its layout is in
// points, 72 an inch.
constexpr double kBitmapDpi = 96;

// A PNG's resolution: Graphviz's own, lowered where the drawing would
// otherwise pass kMaxRasterPixels or cairo's side; then whether the raster
// (and its encoding, as much again) fits. The layout has read the graph's
// resolution, so it is set on the layout itself.
void FitRaster(Agraph_t* graph, const TRunControl& control, double scale) {
    const boxf box = GD_bb(graph);
    const double width = std::max(1.0, box.UR.x - box.LL.x);
    const double height = std::max(1.0, box.UR.y - box.LL.y);
    double dpi = kBitmapDpi * std::max(scale, 0.1);
    dpi = std::min(dpi, 72 * std::sqrt(kMaxRasterPixels / (width * height)));
    dpi = std::min(dpi, 72 * kMaxRasterSide / std::max(width, height));
    GD_drawing(graph)->dpi = dpi;
    const double pixels = (width * dpi / 72 + 1) * (height * dpi / 72 + 1);
    RequireRoom(control, static_cast<std::size_t>(pixels) * 8, "the PNG's raster");
}

// A stream as a C file, for Graphviz to render into as it goes.
ssize_t WriteToStream(void* cookie, const char* data, std::size_t size) {
    auto& out = *static_cast<std::ostream*>(cookie);
    out.write(data, static_cast<std::streamsize>(size));
    return out ? static_cast<ssize_t>(size) : -1;
}

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::unique_ptr<std::FILE, FileClose> StreamFile(std::ostream& out) {
    const cookie_io_functions_t io{nullptr, WriteToStream, nullptr, nullptr};
    return std::unique_ptr<std::FILE, FileClose>(fopencookie(&out, "w", io));
}

} // namespace

TLayoutEngine EngineFor(std::size_t argCount, std::size_t attackCount) {
    return argCount <= kDotMaxArgs && attackCount <= kDotMaxAttacks ? TLayoutEngine::Dot
                                                                    : TLayoutEngine::Sfdp;
}

TLayoutEngine EngineFor(const TTheory& theory) {
    return EngineFor(theory.Args.Count(), AttackCount(theory));
}

std::size_t AttackCount(const TTheory& theory) {
    std::size_t count = 0;
    for (const TArg* arg : theory.Args)
        count += arg->Attackers.Count();
    return count;
}

bool WithinLayoutLimit(const TTheory& theory) {
    return theory.Args.Count() <= kMaxLayoutArgs && AttackCount(theory) <= kMaxLayoutAttacks;
}

TDrawing LayOut(const TTheory& theory, const TRunControl& control) {
    CheckLimit(theory);
    QuietGraphviz quiet;
    GVC_t* context = SharedContext();
    TBuiltGraph built = Build(theory, {}, TTooltips::Without);
    RequireLayoutRoom(control, built);
    TDrawing drawing;
    drawing.Engine = EngineFor(theory);
    TLaidOut laidOut(context, built.Graph.get(), drawing.Engine);

    const boxf box = GD_bb(built.Graph.get());
    drawing.Width = box.UR.x - box.LL.x;
    drawing.Height = box.UR.y - box.LL.y;
    // Graphviz puts the origin at the bottom left, y upwards.
    const auto place = [&](pointf p) { return TPoint{p.x - box.LL.x, box.UR.y - p.y}; };

    drawing.Nodes.reserve(built.Nodes.size());
    for (std::size_t i = 0; i < built.Nodes.size(); ++i) {
        Agnode_t* node = built.Nodes[i];
        drawing.Nodes.push_back({static_cast<std::uint32_t>(i), place(ND_coord(node)),
                                 ND_width(node) * 72.0, ND_height(node) * 72.0,
                                 ShownName(theory.Args[i]->Name)});
    }
    drawing.Edges.reserve(built.Edges.size());
    for (const TBuiltGraph::Edge& edge : built.Edges) {
        TDrawnEdge drawn{edge.Attacker, edge.Target, {}, std::nullopt};
        if (const splines* curves = ED_spl(edge.Edge); curves != nullptr) {
            for (int piece = 0; piece < curves->size; ++piece) {
                const bezier& curve = curves->list[piece];
                for (int p = 0; p < curve.size; ++p)
                    drawn.Curve.push_back(place(curve.list[p]));
                if (curve.eflag != 0)
                    drawn.Head = place(curve.ep);
            }
        }
        drawing.Edges.push_back(std::move(drawn));
    }
    return drawing;
}

std::optional<TDrawFormat> DrawFormatOfName(std::string_view name) {
    for (TDrawFormat format : {TDrawFormat::Svg, TDrawFormat::Png, TDrawFormat::Pdf,
                               TDrawFormat::Dot, TDrawFormat::Tikz})
        if (name == DrawFormatName(format))
            return format;
    return std::nullopt;
}

std::string_view DrawFormatName(TDrawFormat format) {
    switch (format) {
    case TDrawFormat::Svg:
        return "svg";
    case TDrawFormat::Png:
        return "png";
    case TDrawFormat::Pdf:
        return "pdf";
    case TDrawFormat::Tikz:
        return "tikz";
    case TDrawFormat::Dot:
        break;
    }
    return "dot";
}

void Render(const TTheory& theory, const TColouring& colouring, TDrawFormat format,
            std::ostream& out, const TRunControl& control, double pngScale) {
    if (format == TDrawFormat::Tikz)
        throw LayoutError("Graphviz does not write TikZ pictures");
    const bool laidOut = WithinLayoutLimit(theory);
    if (format != TDrawFormat::Dot)
        CheckLimit(theory);
    QuietGraphviz quiet;
    const bool shown = format == TDrawFormat::Svg || format == TDrawFormat::Dot;
    TBuiltGraph built = Build(theory, colouring, shown ? TTooltips::With : TTooltips::Without);
    if (!laidOut) {
        std::string file;
        if (agwrite(built.Graph.get(), &file) != 0)
            throw LayoutError(LastError("Graphviz could not write the graph"));
        out << file;
        return;
    }
    RequireLayoutRoom(control, built);
    GVC_t* context = SharedContext();
    TLaidOut layout(context, built.Graph.get(), EngineFor(theory));
    if (format == TDrawFormat::Png)
        FitRaster(built.Graph.get(), control, pngScale);
    const std::string name(DrawFormatName(format));
    const auto file = StreamFile(out);
    if (!file || gvRender(context, built.Graph.get(), name.c_str(), file.get()) != 0)
        throw LayoutError(LastError("Graphviz could not render the drawing as " + name));
    std::fflush(file.get());
}

std::string Render(const TTheory& theory, const TColouring& colouring, TDrawFormat format,
                   const TRunControl& control, double pngScale) {
    std::ostringstream out;
    Render(theory, colouring, format, out, control, pngScale);
    return std::move(out).str();
}

} // namespace velmora
