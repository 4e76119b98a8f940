"""Walks the calculator's accessibility tree over AT-SPI and checks what a
screen reader is told: inputs named by their meaning and pointing to their
percentage, results and the Marks headers described, decorations hidden."""
import subprocess
import sys
import time

import pyatspi

failures = []


def check(what, actual, expected):
    if actual == expected:
        print(f"ok: {what}")
    else:
        print(f"FAILED: {what}: got {actual!r}, want {expected!r}")
        failures.append(what)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(100):
        for app in desktop:
            if app is not None and app.name == "shipmark":
                return app
        time.sleep(0.1)
    sys.exit("FAILED: the application does not appear on the accessibility bus")


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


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
check("its description names its percentage", hull.description, "hull percentage")
targets = [target for relation in hull.getRelationSet()
           if relation.getRelationType() == pyatspi.RELATION_CONTROLLER_FOR
           for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
check("it points to its percentage label", [t.getRoleName() for t in targets], ["label"])

# Typed and left as a user does: the reader hears "hull, 900, hull percentage 2.6".
hull.queryComponent().grabFocus()
subprocess.run(["xdotool", "type", "--delay", "20", "900"], check=True)
subprocess.run(["xdotool", "key", "Tab"], check=True)
time.sleep(0.5)
hull = find("text", "hull")
check("what the input holds", hull.queryText().getText(0, -1), "900")
check("its description gives the percentage", hull.description, "hull percentage 2.6")
check("the label it points to shows it", [t.name for t in targets], ["2.6"])

for name, meaning in [("C", "speed mark"), ("M", "manoeuvrability mark"), ("K", "hull mark"), ("T", "hold mark"),
                      ("E", "crew mark"), ("O", "guns mark"), ("All", "total")]:
    header = find("label", name)
    check(f"the header {name} says what it heads", header.description if header else None, meaning)
total = [n for n in objects() if n.getRoleName() == "label" and n.description == "total" and n.name != "All"]
check("the total is described", [n.name for n in total], ["0.78"])
caliber = find("combo box", "caliber")
check("the caliber list is named", caliber is not None, True)

decorations = [n for n in objects() if n.getRoleName() in ("image", "separator") and showing(n)]
check("decorations are not shown to the reader", decorations, [])

sys.exit(1 if failures else 0)
