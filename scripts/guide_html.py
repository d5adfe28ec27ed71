#!/usr/bin/env python3
"""Turns the user's guide from Markdown into one HTML page that Windows opens
in any web browser:

    guide_html.py GUIDE.md [OUT.html]      (no OUT: standard output)

The page is self-contained (its style inline, nothing fetched), UTF-8, titled
after the guide's first heading; pictures stay files beside it, named as the
Markdown names them. It reads the Markdown the guide is written in, no more:
headings, paragraphs, lists (nested by indenting, holding paragraphs, lists
and tables), tables, fenced code, pictures, links, `code`, **bold** and
*italic*. Python's standard library only. The same guide gives the same page,
byte for byte, so a package check can make it again and compare.
"""

import html
import re
import sys

STYLE = """
body { margin: 0; background: #f4f4f1; color: #1c1d1f;
  font: 16px/1.5 "Segoe UI", Tahoma, Arial, sans-serif; }
main { max-width: 52em; margin: 0 auto; padding: 1em 1.5em 3em; background: #fff; }
h1 { font-size: 2em; margin: 0.4em 0 0.2em; }
h2 { font-size: 1.45em; margin: 1.6em 0 0.5em; padding-bottom: 0.2em; border-bottom: 1px solid #d6d7d2; }
h3 { font-size: 1.15em; margin: 1.3em 0 0.4em; }
table { border-collapse: collapse; margin: 0.6em 0 1em; }
th, td { border: 1px solid #c9cac4; padding: 0.3em 0.6em; text-align: left; vertical-align: top; }
th { background: #ecede8; }
code { font-family: Consolas, "Courier New", monospace; font-size: 0.92em;
  background: #efefea; padding: 0 0.2em; border-radius: 3px; }
pre { background: #efefea; padding: 0.6em 0.8em; overflow-x: auto; }
pre code { background: none; padding: 0; }
img { max-width: 100%; height: auto; }
p.picture { margin: 1em 0 0.2em; }
li { margin: 0.2em 0; }
a { color: #1a5490; }
"""

BLOCK_START = re.compile(r"(#{1,6} |```|\||[-*] |\d+\. )")
LIST_ITEM = re.compile(r"( *)([-*]|\d+\.) (.*)")
HEADING = re.compile(r"(#{1,6}) (.*?) *#*$")
TABLE_RULE = re.compile(r"\|? *:?-+:? *(\| *:?-+:? *)*\|? *$")


# --- text inside a block ---------------------------------------------------

def inline(text):
    """The HTML of one block's text."""
    kept = []

    def keep(fragment):
        kept.append(fragment)
        return "\x00%d\x00" % (len(kept) - 1)

    # Code spans and escaped characters first: nothing inside them is markup.
    text = re.sub(r"(`+)(.+?)\1", lambda m: keep("<code>%s</code>" % html.escape(m.group(2).strip(), quote=False)),
                  text)
    text = re.sub(r"\\([\\`*_{}\[\]()#+\-.!|<>])", lambda m: keep(html.escape(m.group(1), quote=False)), text)
    text = html.escape(text, quote=False)
    text = re.sub(r"!\[([^\]]*)\]\(([^)\s]+)\)",
                  lambda m: keep('<img src="%s" alt="%s">' % (html.escape(m.group(2)), html.escape(m.group(1)))), text)
    text = re.sub(r"\[([^\]]+)\]\(([^)\s]+)\)", lambda m: '<a href="%s">%s</a>' % (html.escape(m.group(2)), m.group(1)),
                  text)
    text = re.sub(r"\*\*(.+?)\*\*", r"<strong>\1</strong>", text)
    text = re.sub(r"(?<![\w*])\*(?!\s)(.+?)(?<!\s)\*(?![\w*])", r"<em>\1</em>", text)
    while "\x00" in text:
        text = re.sub(r"\x00(\d+)\x00", lambda m: kept[int(m.group(1))], text)
    return text


def plain(text):
    """The words of a heading, without markup: for its anchor."""
    text = re.sub(r"\[([^\]]+)\]\([^)]*\)", r"\1", text)
    return re.sub(r"[`*_\\]", "", text)


def anchor(text, taken):
    """The anchor a Markdown viewer gives a heading, unique in the page."""
    slug = re.sub(r"[^\w\- ]", "", plain(text).strip().lower()).replace(" ", "-")
    name, n = slug, 0
    while name in taken:
        n += 1
        name = "%s-%d" % (slug, n)
    taken.add(name)
    return name


# --- blocks ----------------------------------------------------------------

def table_cells(line):
    line = line.strip()
    if line.startswith("|"):
        line = line[1:]
    if line.endswith("|") and not line.endswith("\\|"):
        line = line[:-1]
    # A "|" escaped or inside a code span belongs to the cell.
    cells, cell, in_code = [], "", False
    i = 0
    while i < len(line):
        c = line[i]
        if c == "\\" and i + 1 < len(line):
            cell += line[i:i + 2]
            i += 2
            continue
        if c == "`":
            in_code = not in_code
        if c == "|" and not in_code:
            cells.append(cell.strip())
            cell = ""
        else:
            cell += c
        i += 1
    cells.append(cell.strip())
    return cells


def table(rows):
    head, body = table_cells(rows[0]), [table_cells(row) for row in rows[2:]]
    out = ["<table>", "<thead><tr>%s</tr></thead>" % "".join("<th>%s</th>" % inline(c) for c in head), "<tbody>"]
    for cells in body:
        cells = (cells + [""] * len(head))[:len(head)]
        out.append("<tr>%s</tr>" % "".join("<td>%s</td>" % inline(c) for c in cells))
    out += ["</tbody>", "</table>"]
    return out


def list_block(lines, i):
    """A list starting at lines[i]: its HTML, and the line after it."""
    first = LIST_ITEM.match(lines[i])
    ordered = first.group(2)[0].isdigit()
    tag = "ol" if ordered else "ul"
    out = ["<%s>" % tag]
    while i < len(lines):
        item = LIST_ITEM.match(lines[i])
        if not item or item.group(1) != "" or item.group(2)[0].isdigit() != ordered:
            break
        indent = len(item.group(2)) + 1
        body = [item.group(3)]
        i += 1
        # The item goes on while lines are indented to its text, across blank
        # lines that more indented lines follow.
        while i < len(lines):
            line = lines[i]
            if line.strip() == "":
                j = i
                while j < len(lines) and lines[j].strip() == "":
                    j += 1
                if j < len(lines) and lines[j].startswith(" " * indent):
                    body += [""] * (j - i)
                    i = j
                    continue
                break
            if line.startswith(" " * indent):
                body.append(line[indent:])
            elif not line.startswith(" ") and not BLOCK_START.match(line) and body[-1].strip() != "":
                body.append(line)  # a lazy continuation of its paragraph
            else:
                break
            i += 1
        inner = blocks(body, set())
        # A single paragraph is the item's text itself.
        if len(inner) == 1 and inner[0].startswith("<p>"):
            out.append("<li>%s</li>" % inner[0][3:-4])
        else:
            out.append("<li>" + "\n".join(inner) + "</li>")
        while i < len(lines) and lines[i].strip() == "":
            j = i
            while j < len(lines) and lines[j].strip() == "":
                j += 1
            if j < len(lines) and LIST_ITEM.match(lines[j]) and LIST_ITEM.match(lines[j]).group(1) == "":
                i = j
            else:
                break
    out.append("</%s>" % tag)
    return out, i


def blocks(lines, taken):
    """The HTML of a run of Markdown lines, a block an element."""
    out, i = [], 0
    while i < len(lines):
        line = lines[i]
        if line.strip() == "":
            i += 1
            continue
        heading = HEADING.match(line)
        if heading:
            level, text = len(heading.group(1)), heading.group(2)
            out.append('<h%d id="%s">%s</h%d>' % (level, anchor(text, taken), inline(text), level))
            i += 1
            continue
        if line.startswith("```"):
            j = i + 1
            while j < len(lines) and not lines[j].startswith("```"):
                j += 1
            code = "\n".join(lines[i + 1:j])
            out.append("<pre><code>%s</code></pre>" % html.escape(code, quote=False))
            i = j + 1
            continue
        if line.startswith("|") and i + 1 < len(lines) and TABLE_RULE.match(lines[i + 1]):
            j = i + 2
            while j < len(lines) and lines[j].startswith("|"):
                j += 1
            out += table(lines[i:j])
            i = j
            continue
        if LIST_ITEM.match(line) and LIST_ITEM.match(line).group(1) == "":
            items, i = list_block(lines, i)
            out += items
            continue
        j = i + 1
        while j < len(lines) and lines[j].strip() != "" and not BLOCK_START.match(lines[j]):
            j += 1
        text = " ".join(l.strip() for l in lines[i:j])
        picture = re.fullmatch(r"!\[[^\]]*\]\([^)\s]+\)", text)
        out.append('<p class="picture">%s</p>' % inline(text) if picture else "<p>%s</p>" % inline(text))
        i = j
    return out


def page(markdown):
    lines = markdown.replace("\r\n", "\n").split("\n")
    title = next((HEADING.match(l).group(2) for l in lines if l.startswith("# ")), "Guide")
    body = blocks(lines, set())
    return ("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<title>%s</title>\n<style>%s</style>\n</head>\n<body>\n<main>\n%s\n</main>\n</body>\n</html>\n"
            % (html.escape(plain(title)), STYLE, "\n".join(body)))


def main(argv):
    if len(argv) not in (2, 3):
        sys.stderr.write("usage: guide_html.py GUIDE.md [OUT.html]\n")
        return 2
    with open(argv[1], encoding="utf-8") as guide:
        text = page(guide.read())
    if len(argv) == 3:
        with open(argv[2], "w", encoding="utf-8", newline="\n") as out:
            out.write(text)
    else:
        sys.stdout.buffer.write(text.encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
