#!/usr/bin/env python3
"""Splits a target's sources into unity groups whose files can share one translation unit.

Files of one group are compiled as one unit, so two of them must not define the same name in an
anonymous namespace or as a file-local static (nor one of them a global of that name). Each file's
names at namespace scope are read with a light tokenizer; a file is placed in the first group of
its folder neighbourhood that has none of its names and room for its lines. A file whose top level
leaks into the files after it (`using namespace`, `#define`) goes last in its group, with only
files that leak the same.

Names the build renames per file (the unity build's code before each file) are left out.

usage: unity-groups.py OUT LIMIT_LINES RENAMED_NAMES FILE...
RENAMED_NAMES is a comma-separated list; writes OUT with one `group;file` line per source, in the order the target should list them.
"""
import os
import re
import sys

KEYWORDS = set("""alignas alignof and asm auto bool break case catch char char8_t char16_t char32_t class
concept const consteval constexpr constinit const_cast continue co_await co_return co_yield decltype
default delete do double dynamic_cast else enum explicit export extern false float for friend goto if
inline int long mutable namespace new noexcept not nullptr operator or private protected public
register reinterpret_cast requires return short signed sizeof static static_assert static_cast struct
switch template this thread_local throw true try typedef typeid typename union unsigned using virtual
void volatile wchar_t while final override""".split())

TOKEN = re.compile(r'[A-Za-z_]\w*|::|->|\S')
RAW_STRING = re.compile(r'R"([^(\s]*)\(')


def strip(text):
    """Source text without comments, string and character literals; preprocessor lines apart."""
    out, macros, i, n = [], [], 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in ' \t':
            out.append(c)
            i += 1
            continue
        if line_start and c == '#':
            end = i
            while True:
                end = text.find('\n', end)
                if end < 0:
                    end = n
                    break
                if text[end - 1] != '\\':
                    break
                end += 1
            directive = text[i:end]
            m = re.match(r'#\s*define\s+(\w+)', directive)
            if m:
                macros.append(m.group(1))
            m = re.match(r'#\s*undef\s+(\w+)', directive)
            if m and m.group(1) in macros:
                macros.remove(m.group(1))
            i = end
            continue
        line_start = c == '\n'
        if text.startswith('//', i):
            j = text.find('\n', i)
            i = n if j < 0 else j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            i = n if j < 0 else j + 2
            out.append(' ')
        elif c == 'R' and RAW_STRING.match(text, i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            m = RAW_STRING.match(text, i)
            j = text.find(')' + m.group(1) + '"', m.end())
            i = n if j < 0 else j + len(m.group(1)) + 2
            out.append('""')
        elif c in '"\'':
            if c == "'" and i > 0 and text[i - 1].isdigit() and i + 1 < n and text[i + 1].isalnum():  # 1'000
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == '\\' else 1
            i = j + 1
            out.append('""')
        else:
            out.append(c)
            i += 1
    return ''.join(out), macros


def names_of(path):
    """(names in anonymous namespaces or file-static, global names, leaks into later files)."""
    with open(path, encoding='utf-8', errors='replace') as f:
        text, macros = strip(f.read())
    tokens = TOKEN.findall(text)
    local, glob = set(macros), set()
    leaks = set(macros)
    stack = []          # kinds of the open braces: 'anon', 'ns', 'other'
    parens = angles = 0
    in_init = False     # inside an initializer, which defines no further names
    statement = []      # tokens of the current declaration at namespace scope
    i = 0
    while i < len(tokens):
        t = tokens[i]
        at_scope = all(k in ('anon', 'ns') for k in stack)
        if t == '{':
            prev = statement[-1] if statement else ''
            if statement[:1] == ['namespace'] and parens == 0:
                stack.append('anon' if prev == 'namespace' else 'ns')
                statement = []
            else:
                if at_scope and parens == 0:
                    record(statement, '{', stack, local, glob)
                stack.append('other')
            i += 1
            continue
        if t == '}':
            if stack:
                stack.pop()
                if all(k in ('anon', 'ns') for k in stack) and not in_init:
                    statement, parens, angles = [], 0, 0
            i += 1
            continue
        if not at_scope:
            i += 1
            continue
        if in_init:
            if t == '(':
                parens += 1
            elif t == ')':
                parens = max(0, parens - 1)
            elif t == ';' and parens == 0:
                in_init, statement = False, []
            i += 1
            continue
        if t == '<' and statement and statement[-1] == 'template' and parens == 0:
            depth, i = 1, i + 1  # skip the template's parameters
            while i < len(tokens) and depth:
                depth += {'<': 1, '>': -1}.get(tokens[i], 0)
                i += 1
            statement = []
            continue
        if t == '<' and parens == 0:
            angles += 1
        elif t == '>' and angles:
            angles -= 1
        elif t == '(':
            if parens == 0:
                record(statement, '(', stack, local, glob)
            parens += 1
        elif t == ')':
            parens = max(0, parens - 1)
        elif parens == 0 and angles == 0 and t in ('=', ';', '[', ','):
            record(statement, t, stack, local, glob)
            if t == '=':
                in_init = True
            if t == ';':
                if statement[:2] == ['using', 'namespace'] and not stack:
                    leaks.add(''.join(statement[2:]))
                statement = []
                i += 1
                continue
        statement.append(t)
        i += 1
    return local, glob, frozenset(leaks)


def record(statement, follower, stack, local, glob):
    """Notes the name a namespace-scope declaration defines, if it defines one."""
    if not statement:
        return
    name = statement[-1]
    if statement[0] == 'using' and follower == ';':
        # using a::b; brings b into the namespace, as a definition would
        if len(statement) > 1 and statement[1] != 'namespace' and not stack:
            glob.add(name)
        return
    if follower == '{' or follower == ';':
        # struct X {, enum class X : int {, class X final {
        for j, tok in enumerate(statement):
            if tok in ('struct', 'class', 'union', 'enum') and j + 1 < len(statement):
                k = j + 1
                if statement[k] in ('class', 'struct'):
                    k += 1
                if k < len(statement):
                    name = statement[k]
                break
    if not re.match(r'[A-Za-z_]\w*$', name) or name in KEYWORDS:
        return
    if len(statement) > 1 and statement[-2] in ('::', '.', '->', 'operator'):
        return
    if follower == '(' and re.match(r'[A-Z][A-Z0-9_]*$', name):
        return  # a macro's use (TEST, Q_DECLARE_METATYPE)
    if follower == ';' and len(statement) == 1:
        return
    if 'anon' in stack or (not stack and statement[0] in ('static', 'inline')):
        local.add(name)
    elif not stack:
        glob.add(name)


def main():
    out, limit = sys.argv[1], int(sys.argv[2])
    renamed = set(sys.argv[3].split(','))
    files = sys.argv[4:]
    # [lines, local names, global names, what its leaky files leak, files, folder, leaky files]
    groups = []
    rows = []
    for path in files:
        try:
            local, glob, leaks = names_of(path)
            local -= renamed
            with open(path, 'rb') as f:
                lines = f.read().count(b'\n')
        except OSError:
            continue
        folder = os.path.dirname(path)
        chosen = None
        # Look back over the last few groups only, so groups stay within a folder's neighbourhood.
        for g in groups[-4:]:
            if g[0] + lines > limit and g[4]:
                continue
            if leaks and g[3] and g[3] != leaks:
                continue
            if local & (g[1] | g[2]) or glob & g[1]:
                continue
            if g[5] != folder and g[0] + lines > limit // 2:
                continue
            chosen = g
            break
        if chosen is None:
            chosen = [0, set(), set(), None, [], folder, []]
            groups.append(chosen)
        chosen[0] += lines
        chosen[1] |= local
        chosen[2] |= glob
        if leaks:
            chosen[3] = leaks
            chosen[6].append(path)
        else:
            chosen[4].append(path)
    for n, g in enumerate(groups):
        for path in g[4] + g[6]:
            rows.append('u%d;%s' % (n, path))
    text = '\n'.join(rows) + '\n'
    try:
        with open(out) as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(out, 'w') as f:
        f.write(text)


if __name__ == '__main__':
    main()
