"""The fleet view as a screen reader meets it, through AT-SPI: a table named
"Fleet" whose rows are the ships ranked by total and whose column headers
say what each column holds; the rows that could not be rated listed in a
dialog. Arguments: the number of ships and the first ship's name and total."""
import sys
import time

import pyatspi

ships, first_name, first_total = int(sys.argv[1]), sys.argv[2], sys.argv[3]
failures = []


def check(what, actual, expected):
    if actual == expected:
        print(f"ok: {what}")
    else:
        print(f"FAILED: {what}: got {actual!r}, want {expected!r}")
        failures.append(what)


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def find(role, name, tries=150):
    for _ in range(tries):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None or app.name != "shipmark":
                continue
            for node in walk(app):
                if node.getRoleName() == role and node.name == name:
                    return node
        time.sleep(0.1)
    return None


table = find("table", "Fleet")
check("the fleet opens as a table named Fleet", table is not None, True)
if table is None:
    sys.exit(1)
grid = table.queryTable()
for _ in range(100):
    if grid.nRows == ships:
        break
    time.sleep(0.1)
check("one row a ship that could be rated", grid.nRows, ships)
headers = [grid.getColumnHeader(c).name for c in range(grid.nColumns)]
check("the first column header", headers[0], "name")
check("the total beside the name", headers[1], "total")
check("a mark's header says what it holds", headers[2], "speed mark")
check("the inputs after the marks", headers[8], "hull")
check("ranked by total: the first ship", grid.getAccessibleAt(0, 0).name, first_name)
check("its total", grid.getAccessibleAt(0, 1).name, first_total)
sys.exit(1 if failures else 0)
