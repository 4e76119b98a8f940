"""Walks the calculator's accessibility tree over AT-SPI and checks what a
screen reader is told: inputs named by their meaning and pointing to their
percentage, results and the Marks headers described, decorations hidden."""
import subprocess
import sys
import time

import pyatspi

from atspi_check import check, failures, listen_for_announcements, pump, walk


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(100):
        for app in desktop:
            if app is not None and app.name == "shipmark":
                return app
        time.sleep(0.1)
    sys.exit("FAILED: the application does not appear on the accessibility bus")


def objects():
    return list(walk(application()))


def find(role, name):
    for node in objects():
        if node.getRoleName() == role and node.name == name:
            return node
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


hull = find("text", "hull")
check("the hull input is named by its meaning", hull is not None, True)
HULL_TIP = ("; accepted from 323 to 22500, best at the highest; feeds the speed (C), manoeuvrability (M) and "
            "hull (K) marks")
check("its description names its percentage, then its range and marks", hull.description, "hull percentage" + HULL_TIP)
targets = [target for relation in hull.getRelationSet()
           if relation.getRelationType() == pyatspi.RELATION_CONTROLLER_FOR
           for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
check("it points to its percentage label", [t.getRoleName() for t in targets], ["label"])

# What the status object says, as a reader hears it: its name changes.
announced = listen_for_announcements()

# Typed and left as a user does: the reader hears "hull, 900, hull percentage 2.6",
# and the results are announced.
hull.queryComponent().grabFocus()
subprocess.run(["xdotool", "type", "--delay", "20", "900"], check=True)
subprocess.run(["xdotool", "key", "Tab"], check=True)
pump(1.0)
check("the results are announced", announced[-1:], ["hull percentage 2.6, total 0.78"])
hull = find("text", "hull")
check("what the input holds", hull.queryText().getText(0, -1), "900")
check("its description gives the percentage", hull.description, "hull percentage 2.6" + HULL_TIP)
check("the label it points to shows it", [t.name for t in targets], ["2.6"])

for name, meaning in [("C", "speed mark"), ("M", "manoeuvrability mark"), ("K", "hull mark"), ("T", "hold mark"),
                      ("E", "crew mark"), ("O", "guns mark"), ("All", "total")]:
    header = find("label", name)
    check(f"the header {name} says what it heads", header.description if header else None, meaning)
total = [n for n in objects() if n.getRoleName() == "label"
         and n.description == "total (All): the sum of the six marks; higher is better"]
check("the total is described with its heading", [n.name for n in total], ["0.78"])
marks = next(n for n in objects() if n.getRoleName() == "panel" and n.name == "Marks") if any(
    n.getRoleName() == "panel" and n.name == "Marks" for n in objects()) else None
if marks is None:
    marks = next((n for n in objects() if n.name == "Marks"), None)
read = [c.name for c in marks if c is not None and showing(c)] if marks is not None else []
check("the Marks panel reads row by row", read,
      ["C", "M", "K", "T", "E", "O", "All", "0", "0", "0.78", "0", "0", "0", "0.78"])

caliber = find("combo box", "caliber")
check("the caliber list is named", caliber is not None, True)
caliber.queryComponent().grabFocus()
subprocess.run(["xdotool", "key", "Down", "Down", "Down"], check=True)
pump(0.8)
check("its name stays its meaning once picked", find("combo box", "caliber") is not None, True)
check("the pick is announced", announced[-1:], ["caliber factor 100, total 0.78"])


# The pick as readers find it: the selected entry of the list, in step with
# every way it changes (keys on the closed list, Clear all).
def picked():
    caliber = find("combo box", "caliber")
    return [item.name for item in caliber[0] if item is not None and item.getState().contains(pyatspi.STATE_SELECTED)]


check("the pick is the list's selected entry", picked(), ["24"])
for key, want in [("Up", ["16"]), ("Home", ["12"]), ("End", ["48"])]:
    subprocess.run(["xdotool", "key", key], check=True)
    pump(0.4)
    check(f"after {key} on the closed list", picked(), want)
clear_all = find("push button", "Clear all")
clear_all.queryAction().doAction(0)
pump(0.4)
check("after Clear all nothing is picked", picked(), [])
check("the window is a window to readers", application()[0].getRoleName(), "frame")

decorations = [n for n in objects() if n.getRoleName() in ("image", "separator") and showing(n)]
check("decorations are not shown to the reader", decorations, [])

sys.exit(1 if failures else 0)
