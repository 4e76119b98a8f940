"""The fleet view as a screen reader meets it, through AT-SPI: a table named
"Fleet" whose rows are the ships ranked by total and whose column headers
say what each column holds; the rows that could not be rated listed in a
dialog. Arguments: the number of ships and the first ship's name and total;
with --work also what a person does all day, by mouse and keys: picks two
ships and sorts (they stay picked), removes them (the title marks the
change), undoes it, each step announced; --listening FILE: FILE made once
the listener for announcements is registered."""
import subprocess
import sys
import time

import pyatspi

from atspi_check import check, failures, listen_for_announcements, wait_for, walk

ships, first_name, first_total = int(sys.argv[1]), sys.argv[2], sys.argv[3]
work = "--work" in sys.argv[4:]


def apps():
    return [app for app in pyatspi.Registry.getDesktop(0) if app is not None and app.name == "shipmark"]


def find(role, name, tries=150, starts=False):
    for _ in range(tries):
        for app in apps():
            for node in walk(app):
                if node.getRoleName() == role and (node.name.startswith(name) if starts else node.name == name):
                    return node
        time.sleep(0.1)
    return None


announced = listen_for_announcements()
if "--listening" in sys.argv:
    # Says that the listener is registered: the program may start.
    open(sys.argv[sys.argv.index("--listening") + 1], "w").close()
table = find("table", "Fleet")
check("the fleet opens as a table named Fleet", table is not None, True)
if table is None:
    sys.exit(1)
grid = table.queryTable()
wait_for(lambda: grid.nRows == ships, 10)
check("one row a ship that could be rated", grid.nRows, ships)
headers = [grid.getColumnHeader(c).name for c in range(grid.nColumns)]
check("the first column header", headers[0], "name")
check("the total beside the name", headers[1], "total")
check("a mark's header says what it holds", headers[2], "speed mark")
check("the inputs after the marks", headers[8], "hull")
check("ranked by total: the first ship", grid.getAccessibleAt(0, 0).name, first_name)
check("its total", grid.getAccessibleAt(0, 1).name, first_total)

if work:
    frame = find("frame", "Fleet", starts=True)
    check("the title names the file and its ships", frame.name if frame else None, "Fleet \u2014 fleet.csv (3 ships)")

    def names(rows):
        return sorted(grid.getAccessibleAt(r, 0).name for r in rows)

    def click(node):
        x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2), "click", "1"],
                       check=True)

    # The rows that could not be rated are said in a box first: OK.
    ok = find("push button", "OK", tries=50)
    check("the rows that could not be rated are said", ok is not None, True)
    if ok is not None:
        click(ok)
        wait_for(lambda: find("push button", "OK", tries=1) is None)

    # Two ships picked with the mouse (Ctrl adds the second), then sorted by hull.
    rows = {grid.getAccessibleAt(r, 0).name: r for r in range(grid.nRows)}
    click(grid.getAccessibleAt(rows["Victory"], 0))
    subprocess.run(["xdotool", "keydown", "ctrl"], check=True)
    click(grid.getAccessibleAt(rows["Sloop"], 0))
    subprocess.run(["xdotool", "keyup", "ctrl"], check=True)
    wait_for(lambda: len(grid.getSelectedRows()) == 2)
    check("two ships picked", names(grid.getSelectedRows()), ["Sloop", "Victory"])
    check("the comparison is announced", wait_for(lambda: any(a.startswith("Comparing") for a in announced)), True)
    click(grid.getColumnHeader(8))
    check("the sort is announced", wait_for(lambda: "3 ships, by hull, lowest first" in announced), True)
    check("sorted by hull", [grid.getAccessibleAt(r, 0).name for r in range(grid.nRows)], ["Sloop", "Victory", "Frigate"])
    check("the same ships picked after the sort", names(grid.getSelectedRows()), ["Sloop", "Victory"])

    # Removed with Delete, brought back with Ctrl+Z.
    subprocess.run(["xdotool", "key", "Delete"], check=True)
    wait_for(lambda: grid.nRows == 1)
    check("Delete removes the picked ships", grid.nRows, 1)
    check("the removal is announced", wait_for(lambda: "Removed 2 ships; Ctrl+Z brings back" in announced), True)
    check("the title marks the change", find("frame", "Fleet", starts=True).name, "Fleet \u2014 fleet.csv (1 ship)*")
    subprocess.run(["xdotool", "key", "ctrl+z"], check=True)
    wait_for(lambda: grid.nRows == 3)
    check("Ctrl+Z brings them back", grid.nRows, 3)
    check("the undo is announced", wait_for(lambda: "Undone: Remove 2 ships" in announced), True)
    check("the title is clean again", find("frame", "Fleet", starts=True).name, "Fleet \u2014 fleet.csv (3 ships)")
sys.exit(1 if failures else 0)
