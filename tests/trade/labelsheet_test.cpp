// A sheet of barcode labels on a recording surface: the grid, copies and pages, corner marks,
// the codes the encoder refuses, and the size check of the bars against the label.
#include "printing/printsurface.h"
#include "trade/labels/labelsheet.h"

#include <gtest/gtest.h>

namespace {

std::vector<const SurfaceOp*> opsOf(const RecordingSurface& s, SurfaceOp::Kind kind) {
    std::vector<const SurfaceOp*> out;
    for (const SurfaceOp& op : s.ops)
        if (op.kind == kind) out.push_back(&op);
    return out;
}

}  // namespace

TEST(LabelSheet, LabelsFillTheGridAndEachSheetItsPage) {
    const LabelSheet sheet;  // 2 x 10 labels of 72 x 23 mm, margins 1 mm, gaps 2.5 and 2 mm
    const struct {
        int n, page;
        double x, y;
    } cases[] = {{0, 1, 1, 1}, {1, 1, 75.5, 1}, {2, 1, 1, 26}, {19, 1, 75.5, 226}, {20, 2, 1, 1}, {41, 3, 75.5, 1}};
    for (const auto& c : cases) {
        const LabelPlace p = labelPlace(sheet, c.n);
        EXPECT_EQ(p.page, c.page) << c.n;
        EXPECT_DOUBLE_EQ(p.topLeft.x(), c.x) << c.n;
        EXPECT_DOUBLE_EQ(p.topLeft.y(), c.y) << c.n;
    }

    // 21 labels: the 21st starts a second page; the first label's corners are marked.
    LabelSheet s = sheet;
    s.copies = 21;
    RecordingSurface r;
    drawLabelSheet(r, s, {{"ABC", " Rossi", "", "", ""}});
    ASSERT_EQ(opsOf(r, SurfaceOp::NewPage).size(), 1u);
    EXPECT_EQ(opsOf(r, SurfaceOp::EndDoc).size(), 1u);
    const auto lines = opsOf(r, SurfaceOp::Line);
    ASSERT_EQ(lines.size(), 21u * 8);
    const QLineF corners[] = {{1, 1, 1, 2},   {1, 1, 2, 1},   {73, 1, 73, 2},   {72, 1, 73, 1},
                              {73, 23, 73, 24}, {72, 24, 73, 24}, {1, 23, 1, 24}, {1, 24, 2, 24}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(QLineF(lines[size_t(i)]->at, lines[size_t(i)]->to), corners[i]) << i;
        EXPECT_EQ(lines[size_t(i)]->page, 1);
    }
    EXPECT_EQ(lines.back()->page, 2);
    EXPECT_EQ(lines[20 * 8]->at, QPointF(1, 1));  // the 21st label at column 1, row 1

    // Two rows, two copies each: row 1 twice, then row 2 twice, no gap in the grid.
    s.copies = 2;
    s.corners = false;
    RecordingSurface two;
    drawLabelSheet(two, s, {{"A1", " Primo", "", "", ""}, {"B2", " Secondo", "", "", ""}});
    std::vector<QPointF> firsts, seconds;
    for (const SurfaceOp& op : two.ops) {
        if (op.text == " Primo") firsts.push_back(op.at);
        if (op.text == " Secondo") seconds.push_back(op.at);
    }
    ASSERT_EQ(firsts.size(), 2u);
    ASSERT_EQ(seconds.size(), 2u);
    EXPECT_DOUBLE_EQ(firsts[1].x(), 75.5);
    EXPECT_DOUBLE_EQ(seconds[0].x(), 1);
    EXPECT_DOUBLE_EQ(seconds[0].y() - firsts[0].y(), 25);
}

TEST(LabelSheet, RefusedCodesAreNamedAndDrawnWithoutBars) {
    LabelSheet s;
    const struct {
        const char* tipo;
        int digits;
        const char* code;
        const char* message;
    } cases[] = {{"EAN13", 13, "98700007", "Cod.non di 13 caratteri\n98700007"},
                 {"EAN8", 8, "98700007", ""},  // a wrong check digit is printed as typed
                 {"2/5INT", 0, "123", "Cod.di lunghezza dispari\n123"},
                 {"EAN13", 13, "59012341234A7", "Cod.non numerico\n59012341234A7"},
                 {"39", 0, "A*", "Carattere peso 042 non ammesso\nA*"},
                 {"EAN8", 8, "96385074", ""}};
    for (const auto& c : cases) {
        s.tipo = c.tipo;
        s.digits = c.digits;
        EXPECT_EQ(codeRefusal(s, c.code), c.message) << c.tipo << " " << c.code;
    }
    s.tipo = "EAN13";
    s.digits = 13;
    const std::vector<LabelRow> rows = {{"5901234123457", "", "", "", ""}, {"590123412348", "", "", "", ""}};
    EXPECT_FALSE(codeRefused(s, rows[0].codice));
    EXPECT_TRUE(codeRefused(s, rows[1].codice));
    RecordingSurface r;
    s.readable = true;
    drawLabelSheet(r, s, rows);  // a refused row's label has its readable code and no bars
    EXPECT_EQ(r.texts().count("8"), 1);
    EXPECT_EQ(r.texts().count("7"), 1);
}

TEST(LabelSheet, SizeCheckWeighsTheBarsAlone) {
    RecordingSurface r;
    r.font.size = 10;
    LabelSheet s;  // Code 39, modules of 0.39 mm, bars 12 mm high, labels 72 x 23 mm
    const QString code = "ABCDEFGH";  // 159 modules: 62 mm, 69.8 mm with quiet zones the label has no room for
    EXPECT_FALSE(barsExceedLabel(s, code));
    s.module = 0.46;  // 73.1 mm
    EXPECT_TRUE(barsExceedLabel(s, code));
    s.module = 0.39;
    s.barHeight = 23;
    EXPECT_FALSE(barsExceedLabel(s, code));  // as high as the label: not above it
    s.barHeight = 23.5;
    EXPECT_TRUE(barsExceedLabel(s, code));
    s.barHeight = 12;

    // A description wider than the label is cut from its end; nothing fits: emptied.
    s.des = QString(40, 'W');
    const QString cut = fittedDescription(r, s);
    EXPECT_TRUE(s.des.startsWith(cut));
    EXPECT_LT(cut.size(), 40);
    EXPECT_LE(r.textWidth(cut), 72);
    s.labelWidth = 1;
    EXPECT_EQ(fittedDescription(r, s), "");
}
