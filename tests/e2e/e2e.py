#!/usr/bin/python3
"""The whole road in a real window, driven from outside the process.

Started by run_e2e.sh inside Xvfb and a private D-Bus session with the
accessibility bus up. Finds controls through AT-SPI, acts on them with real
pointer and keyboard events from xdotool, and checks the written files.
"""
import os
import subprocess
import sys
import time

import pyatspi

BINARY, OUT, SOURCE = sys.argv[1], sys.argv[2], sys.argv[3]
TMP = os.environ["TMPDIR"]
BROWSER_LOG = os.environ["SNARLWISE_BROWSER_LOG"]
PROBLEMS = ["Нехватка кадров", "Низкая зарплата", "Текучесть персонала"]
PRINT_PAGE = os.path.join(OUT, "print", "field.htm")
STAGE = [0]


def fail(message):
    shot("failure")
    print("FAIL:", message)
    sys.exit(1)


def shot(name):
    STAGE[0] += 1
    path = os.path.join(OUT, "e2e-%02d-%s.png" % (STAGE[0], name))
    subprocess.run(["import", "-window", "root", path], check=False)


def xdo(*args):
    subprocess.run(["xdotool", *args], check=True)


def app():
    desk = pyatspi.Registry.getDesktop(0)
    for i in range(desk.childCount):
        child = desk.getChildAtIndex(i)
        if child is not None and child.name == "Snarlwise":
            return child
    return None


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def showing(node):
    try:
        states = node.getState()
        return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)
    except Exception:
        return False


def find(name, role=None, timeout=40.0, root=None):
    deadline = time.time() + timeout
    while time.time() < deadline:
        top = root or app()
        for node in walk(top):
            try:
                if node.name == name and (role is None or node.getRoleName() == role) and showing(node):
                    return node
            except Exception:
                continue
        time.sleep(0.2)
    fail("no control %r (%s) on the screen" % (name, role))


def centre(node):
    ext = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return ext.x + ext.width // 2, ext.y + ext.height // 2


def click(node, double=False):
    x, y = centre(node)
    xdo("mousemove", str(x), str(y))
    time.sleep(0.1)
    xdo("click", "--repeat", "2" if double else "1", "--delay", "80", "1")
    time.sleep(0.4)


def type_text(text):
    xdo("type", "--delay", "60", text)
    time.sleep(0.3)


def layout(name):
    # With the letters on real keys xdotool need not lend spare key codes,
    # which a slow program (a sanitizer build) may read too late.
    subprocess.run(["setxkbmap", "-layout", name], check=True)
    time.sleep(0.5)



def key(*names):
    for name in names:
        xdo("key", name)
        time.sleep(0.15)


def wait_for(predicate, what, timeout=10.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if predicate():
            return
        time.sleep(0.2)
    fail("timed out waiting for " + what)


def cell_name(row, column):
    return "Строка %d: %s; столбец %d: %s" % (row, PROBLEMS[row - 1], column, PROBLEMS[column - 1])


def check_cell(row, column, item, focused=False):
    """What a screen reader hears of a cell: its pick as its text and in its description."""
    node = find(cell_name(row, column), "combo box")
    deadline = time.time() + 10
    while time.time() < deadline:
        try:
            text = node.queryText().getText(0, -1)
            description = node.description
            has_focus = node.getState().contains(pyatspi.STATE_FOCUSED)
        except Exception:
            text, description, has_focus = None, "", False
        if text == item and description.startswith(item + ":") and (has_focus or not focused):
            return
        time.sleep(0.2)
    fail("cell %d, %d tells %r, %r%s" % (row, column, text, description, "" if has_focus else ", without focus"))


def expected_body(picture):
    # Built by hand from the report's rules, not by the program's own code.
    td = "<td style='border-color:#000000;font-size:16px; text-align:center;"
    shade = "background-color:ThreeDShadow'> &nbsp; "
    cells = {(2, 1): " &#8594; ", (3, 1): "0", (3, 2): " &#8592; "}
    rows = []
    for r in range(4):
        row = "<tr>"
        for c in range(4):
            if r == 0 and c == 0:
                content = "'> &nbsp; "
            elif r == 0:
                content = "'>" + PROBLEMS[c - 1]
            elif c == 0:
                content = "'>" + PROBLEMS[r - 1]
            elif r <= c:
                content = shade
            else:
                content = "'>" + cells[(r, c)]
            row += td + content + "</td> "
        rows.append(row + "</tr>")
    script = (
        "<script language='javascript' type='text/javascript' charset='windows-1251'> "
        " function OpenInNewWindow() { "
        "myWin = open(\"\", \"displayWindow\",   \"status=no,toolbar=no,menubar=no\"); "
        "myWin.document.open(); "
        "myWin.document.write(\"<html><head><title>Граф проблемного поля\"); "
        "myWin.document.write(\"</title></head><body>\"); "
        " myWin.document.write(\"<center>\"); "
        "myWin.document.write(\"<img alt = 'граф' src = '" + picture.replace("\\", "\\\\") + "'/>\"); "
        "myWin.document.write(\"</center>\"); "
        "myWin.document.write(\"</body></html>\"); "
        "myWin.document.close(); "
        "} "
        "</script> "
    )
    return (
        "\r\n"
        "<h2 style='text-align:center'>Проблемное поле</h2>"
        "<label style='font-size:18px; text-align:left; font-weight:bold'>Перечень анализируемых проблем</label><br>"
        "<label style='font-size:14px'>"
        + "".join("%d) %s<br>" % (i + 1, p) for i, p in enumerate(PROBLEMS))
        + "</label>"
        "<label style='font-size:18px; text-align:left; font-weight:bold'>Таблица зависимостей</label>"
        "<table align=center width='100%' border=1 cellspacing=0 style='border-color:#000000; border-width:1px';>"
        + "".join(rows)
        + "</table>"
        "<label style='font-size:18px; text-align:left; font-weight:bold'>Граф проблемного поля</label><br>"
        "<label style='font-size:14px'>"
        "На графе красным цветом выделены корневые проблемы, влияющие на возникновение других проблем. "
        "Корневые проблемы требуют приоритетного внимания и наиболее срочного решения."
        "</label><br>"
        + script
        + "<img alt = 'Нажмите для увеличения' width= 100% src ='" + picture + "' onclick = \"OpenInNewWindow();\" />"
    )


def expected_report(picture):
    with open(os.path.join(SOURCE, "res", "report", "template.htm"), "rb") as f:
        template = f.read().decode("cp1251")
    lines = template.replace("\r\n", "\n").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    marker = next(i for i, line in enumerate(lines) if "<!-- Page Content START -->" in line)
    head = "".join("\r\n" + line for line in lines[: marker + 1])
    tail = "".join("\r\n" + line for line in lines[marker + 1:])
    note = "<div style='font-size:12px; color:blue;'>*Для сохранения отчета нажмите кнопку 'Сохранить для печати'.</div>"
    return (head + expected_body(picture) + note + tail).encode("cp1251")


def expected_print_page():
    return (
        "<!DOCTYPE html PUBLIC '-//W3C//DTD XHTML 1.0 Strict//EN' "
        "'http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd'>"
        "<html xmlns='http://www.w3.org/1999/xhtml' xml:lang='rus' lang='rus' dir='ltr'>"
        "<head><title>Отчет</title></head><body>"
        + expected_body("field_graf.png")
        + "</body></html>"
    ).encode("cp1251")


def main():
    os.makedirs(os.path.dirname(PRINT_PAGE), exist_ok=True)
    program = subprocess.Popen([BINARY])
    try:
        wait_for(lambda: app() is not None, "the program on the accessibility bus", 30)
        find("Snarlwise", "frame", 30)
        time.sleep(1)
        shot("start")

        click(find("Ввод проблем", "list item"), double=True)
        find("Ввод Проблем", None)
        add = find("Добавить проблему", "push button")
        for _ in PROBLEMS:
            click(add)
        layout("ru")
        for number, text in enumerate(PROBLEMS, 1):
            click(find("Проблема %d" % number))
            type_text(text)
        layout("us")
        shot("problems")
        click(find("Закончить", "push button"))
        click(find("Построить таблицу", "push button"))
        find("Анализировать", "push button")
        shot("table")
        # Row 2 with the mouse: its list opened by a click, one step down, Enter.
        click(find(cell_name(2, 1)))
        key("Down", "Return")
        check_cell(2, 1, "-->")
        # Row 3 from the keyboard: down, right, and "," types "<--".
        key("Down", "Right", "comma")
        check_cell(3, 2, "<--", focused=True)
        check_cell(3, 1, "0")
        shot("cells")
        click(find("Анализировать", "push button"))
        find("Сформировать отчет", "push button")
        time.sleep(1)
        shot("graph")
        click(find("Сформировать отчет", "push button"))
        wait_for(lambda: os.path.exists(BROWSER_LOG) and os.path.getsize(BROWSER_LOG) > 0, "the report in the browser")
        shot("report")
        click(find("Сохранить для печати", "push button"))
        time.sleep(1.5)
        shot("save-dialog")
        key("ctrl+a")
        type_text(PRINT_PAGE)
        key("Return")
        wait_for(lambda: os.path.exists(PRINT_PAGE), "the printable page")
        time.sleep(0.5)
        shot("saved")
    finally:
        program.terminate()
        program.wait(10)

    with open(BROWSER_LOG, encoding="utf-8") as f:
        opened = f.read().split("\n")[0]
    folder = os.path.dirname(opened) + "/"
    with open(opened, "rb") as f:
        report = f.read()
    if report != expected_report(folder + "screenshot.png"):
        fail("Report.htm differs from the expected page")
    with open(PRINT_PAGE, "rb") as f:
        page = f.read()
    if page != expected_print_page():
        fail("the printable page differs from the expected page")
    check_picture(os.path.join(os.path.dirname(PRINT_PAGE), "field_graf.png"))
    print("PASS: the whole road, report and printable page byte for byte, red root vertex in the picture")


def check_picture(path):
    out = subprocess.run(["convert", path, "-format", "%w %h", "info:"], capture_output=True, text=True, check=True)
    width, height = map(int, out.stdout.split())
    if width != 596:
        fail("picture is %dx%d" % (width, height))
    red = subprocess.run(
        ["convert", path, "-fill", "black", "+opaque", "rgb(255,0,0)", "-fill", "white", "-opaque", "rgb(255,0,0)",
         "-format", "%[fx:mean*w*h]", "info:"], capture_output=True, text=True, check=True)
    if float(red.stdout) < 100:
        fail("no red root vertex in the picture")


if __name__ == "__main__":
    main()
