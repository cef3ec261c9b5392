#!/usr/bin/env python3
"""Generates printing/pdffontmetricsdata.cpp: the widths and descriptors of the sixteen built-in
font records of the PDF writer.

Widths come from the .afm files of Debian's fonts-urw-base35 package (metric clones of the standard
PDF fonts), looked up by the WinAnsiEncoding glyph name of each code (Symbol: by the font's own
code); the fixed exceptions below are applied on top. The descriptors are fixed values.

    apt-get install fonts-urw-base35
    python3 tools/gen-pdf-metrics.py [afm-folder] > printing/pdffontmetricsdata.cpp
"""
import os
import sys

AFM_DIR = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/fonts/type1/urw-base35"

# WinAnsiEncoding: code -> glyph name; None for the unassigned codes.
ASCII = ("space exclam quotedbl numbersign dollar percent ampersand quotesingle parenleft parenright "
         "asterisk plus comma hyphen period slash zero one two three four five six seven eight nine "
         "colon semicolon less equal greater question at A B C D E F G H I J K L M N O P Q R S T U V W "
         "X Y Z bracketleft backslash bracketright asciicircum underscore grave a b c d e f g h i j k l "
         "m n o p q r s t u v w x y z braceleft bar braceright asciitilde").split()
HIGH = ("Euro - quotesinglbase florin quotedblbase ellipsis dagger daggerdbl circumflex perthousand "
        "Scaron guilsinglleft OE - Zcaron - - quoteleft quoteright quotedblleft quotedblright bullet "
        "endash emdash tilde trademark scaron guilsinglright oe - zcaron Ydieresis").split()
LATIN1 = ("space exclamdown cent sterling currency yen brokenbar section dieresis copyright ordfeminine "
          "guillemotleft logicalnot hyphen registered macron degree plusminus twosuperior threesuperior "
          "acute mu paragraph periodcentered cedilla onesuperior ordmasculine guillemotright onequarter "
          "onehalf threequarters questiondown Agrave Aacute Acircumflex Atilde Adieresis Aring AE "
          "Ccedilla Egrave Eacute Ecircumflex Edieresis Igrave Iacute Icircumflex Idieresis Eth Ntilde "
          "Ograve Oacute Ocircumflex Otilde Odieresis multiply Oslash Ugrave Uacute Ucircumflex "
          "Udieresis Yacute Thorn germandbls agrave aacute acircumflex atilde adieresis aring ae "
          "ccedilla egrave eacute ecircumflex edieresis igrave iacute icircumflex idieresis eth ntilde "
          "ograve oacute ocircumflex otilde odieresis divide oslash ugrave uacute ucircumflex "
          "udieresis yacute thorn ydieresis").split()
WIN_ANSI = {}
for i, n in enumerate(ASCII):
    WIN_ANSI[32 + i] = n
WIN_ANSI[127] = None
for i, n in enumerate(HIGH):
    WIN_ANSI[128 + i] = None if n == "-" else n
for i, n in enumerate(LATIN1):
    WIN_ANSI[160 + i] = n
assert sorted(WIN_ANSI) == list(range(32, 256))

# Fixed exceptions of the text families: code -> width, and the width of the unassigned codes.
TEXT_EXCEPTIONS = {
    "TimesNewRoman": ({175: 500, 177: 549, 181: 576, 247: 549}, 778),
    "Arial": ({175: 552, 177: 549, 181: 576, 247: 549}, 750),
}
AFM_FILES = {
    "TimesNewRoman": ["NimbusRoman-Regular", "NimbusRoman-Bold", "NimbusRoman-Italic", "NimbusRoman-BoldItalic"],
    "Arial": ["NimbusSans-Regular", "NimbusSans-Bold", "NimbusSans-Italic", "NimbusSans-BoldItalic"],
}

# Descriptor values per family and style: flags, bbox, missing width, stem, italic angle,
# cap height, x height, ascent, descent, leading, max width, average width.
DESCRIPTORS = {
    "CourierNew": [
        (34, (-250, -300, 720, 1000), 600, 109, 0, 833, 417, 833, -300, 133, 600, 600),
        (16418, (-250, -300, 720, 1000), 600, 191, 0, 833, 417, 833, -300, 133, 600, 600),
        (98, (-250, -300, 720, 1000), 600, 109, -11, 833, 417, 833, -300, 133, 600, 600),
        (16482, (-250, -300, 720, 1000), 600, 191, -11, 833, 417, 833, -300, 133, 600, 600),
    ],
    "TimesNewRoman": [
        (34, (-250, -216, 1200, 1000), 333, 73, 0, 891, 446, 891, -216, 149, 1000, 401),
        (16418, (-250, -216, 1201, 1000), 333, 136, 0, 891, 446, 891, -216, 149, 1001, 401),
        (98, (-250, -216, 1200, 1000), 333, 73, -11, 891, 446, 891, -216, 149, 1000, 402),
        (16482, (-250, -216, 1200, 1000), 333, 131, -11, 891, 446, 891, -216, 149, 1000, 412),
    ],
    "Symbol": [
        (6, (-250, -220, 1246, 1005), 332, 109, 0, 1005, 503, 1005, -220, 225, 1038, 601),
        (16390, (-250, -220, 1246, 1005), 332, 191, 0, 1005, 503, 1005, -220, 225, 1038, 600),
        (70, (-250, -220, 1246, 1005), 332, 109, -11, 1005, 503, 1005, -220, 225, 1038, 600),
        (16454, (-250, -220, 1246, 1005), 332, 191, -11, 1005, 503, 1005, -220, 225, 1038, 600),
    ],
    "Arial": [
        (32, (-250, -221, 1190, 1000), 272, 80, 0, 905, 453, 905, -212, 150, 992, 441),
        (16416, (-250, -212, 1120, 1000), 311, 153, 0, 905, 453, 905, -212, 150, 933, 479),
        (96, (-250, -212, 1134, 1000), 259, 80, -11, 905, 453, 905, -212, 150, 945, 441),
        (16480, (-250, -212, 1120, 1000), 311, 153, -11, 905, 453, 905, -212, 150, 933, 479),
    ],
}
FAMILIES = ["CourierNew", "TimesNewRoman", "Symbol", "Arial"]
SUFFIX = ["", ",Bold", ",Italic", ",BoldItalic"]


def read_afm(name):
    by_name, by_code = {}, {}
    with open(os.path.join(AFM_DIR, name + ".afm"), encoding="latin-1") as f:
        for line in f:
            if not line.startswith("C "):
                continue
            fields = dict(p.strip().split(" ", 1) for p in line.split(";") if p.strip())
            code, width, glyph = int(fields["C"]), int(float(fields["WX"])), fields["N"]
            by_name.setdefault(glyph, width)
            if code >= 0:
                by_code[code] = width
    return by_name, by_code


def text_widths(family, style):
    exceptions, unassigned = TEXT_EXCEPTIONS[family]
    by_name, _ = read_afm(AFM_FILES[family][style])
    out = []
    for code in range(32, 256):
        if code in exceptions:
            out.append(exceptions[code])
        elif WIN_ANSI[code] is None:
            out.append(unassigned)
        else:
            out.append(by_name[WIN_ANSI[code]])
    return out


def symbol_widths():
    _, by_code = read_afm("StandardSymbolsPS")
    out = []
    for code in range(30, 256):
        own = (32 <= code <= 126 or 161 <= code <= 254) and code != 240
        out.append(by_code[code] if own else 600)
    return out


def widths(family, style):
    if family == "CourierNew":
        return [600] * 224
    if family == "Symbol":
        return symbol_widths()
    return text_widths(family, style)


def descriptor(d):
    flags, box, missing, stem, angle, cap, xh, asc, desc, lead, maxw, avgw = d
    return ("/Flags %d /FontBBox [%d %d %d %d] " % ((flags,) + box) +
            "/MissingWidth %d /StemV %d " % (missing, stem) +
            "/StemH %d /ItalicAngle %d /CapHeight %d /XHeight %d " % (stem, angle, cap, xh) +
            "/Ascent %d /Descent %d /Leading %d " % (asc, desc, lead) +
            "/MaxWidth %d /AvgWidth %d" % (maxw, avgw))


def main():
    out = ["// Generated by tools/gen-pdf-metrics.py; do not edit.",
           '#include "printing/pdffontmetricsdata.h"', "", "namespace pdfmetrics {", ""]
    records = []
    for family in FAMILIES:
        for style in range(4):
            ident = "k%s%d" % (family, style)
            w = widths(family, style)
            assert all(167 <= x <= 1042 for x in w), (family, style)
            out.append("static const std::uint16_t %s[%d] = {" % (ident, len(w)))
            for i in range(0, len(w), 16):
                out.append("    " + ", ".join(str(x) for x in w[i:i + 16]) + ",")
            out.append("};")
            d = DESCRIPTORS[family][style]
            first = 30 if family == "Symbol" else 32
            records.append('    {"%s%s", %d, %d, "%s", %s, %d},' %
                           (family, SUFFIX[style], first, d[2], descriptor(d), ident, len(w)))
    out += ["", "const BuiltInFont kBuiltInFonts[4][4] = {"]
    for f in range(4):
        out.append("    {")
        out += ["    " + r for r in records[f * 4:f * 4 + 4]]
        out.append("    },")
    out += ["};", "", "}  // namespace pdfmetrics", ""]
    sys.stdout.write("\n".join(out))


if __name__ == "__main__":
    main()
