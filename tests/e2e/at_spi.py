#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
"""The real program through the accessibility bus (AT-SPI), as a screen reader or an automation
tool sees it. Cases:
  values BEFORE AFTER   the tree (written to BEFORE): every object named and found again from
                        its parent, one object per command, the fields' texts with their unit;
                        what can and cannot be done with the fields, a value set through the Value
                        interface and what follows from it, the arrows' press stepping a field
                        (the tree then written to AFTER), the windows' roles, Quit pressed
  alert MESSAGE         an error box opens with exactly MESSAGE (its final period added), and its
                        OK button closes it
Exits 1 with a message on the first check that fails."""

import sys
import time

import pyatspi


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, seconds=10):
    deadline = time.monotonic() + seconds
    while True:
        try:
            found = what()
        except Exception:  # the tree changes under us while the program builds or closes windows
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            return None
        time.sleep(0.05)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "qorvane":
            return app
    return None


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def showing(node):
    return node is not None and node.getState().contains(pyatspi.STATE_SHOWING)


ABOUT = "À propos de Qorvane"  # the About window's accessible name


def find(root, name, role=None):
    for node in walk(root):
        if node.name == name and (role is None or node.getRoleName() == role):
            return node
    return None


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return None


def value_of(node):
    try:
        return node.queryValue()
    except NotImplementedError:
        return None


def describe(node):
    parts = [node.getRoleName(), repr(node.name)]
    if node.description:
        parts.append("description=%r" % node.description)
    text = text_of(node)
    if text is not None:
        parts.append("text=%r" % text)
    value = value_of(node)
    if value is not None:
        parts.append("value=%g [%g..%g step %g]" % (value.currentValue, value.minimumValue, value.maximumValue,
                                                   value.minimumIncrement))
    states = node.getState()
    shown = [n for s, n in ((pyatspi.STATE_EDITABLE, "editable"), (pyatspi.STATE_READ_ONLY, "read-only"),
                            (pyatspi.STATE_FOCUSABLE, "focusable"), (pyatspi.STATE_MODAL, "modal"))
             if states.contains(s)]
    if shown:
        parts.append("(" + ", ".join(shown) + ")")
    return " ".join(parts)


def dump(root, path):
    def lines(node, depth):
        yield "  " * depth + describe(node)
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                yield from lines(child, depth + 1)

    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines(root, 0)) + "\n")


def tree_fault(root):
    """What is wrong under root, or None: every object has a name, and its parent lists it where it
    says it stands."""
    for node in walk(root):
        if not node.name:
            return "an object without a name: %s under %s" % (describe(node),
                                                              describe(node.parent) if node.parent else None)
        if node is not root:
            parent, index = node.parent, node.getIndexInParent()
            if parent is None or not 0 <= index < parent.childCount or parent.getChildAtIndex(index) != node:
                return "%s is not found again from its parent" % describe(node)
    return None


def check_tree(root):
    # The program builds its other windows once the first frame is shown: the tree may still change.
    if wait_for(lambda: tree_fault(root) is None, 5) is None:
        raise Failure(tree_fault(root) or "the tree kept changing")


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("press", "Press", "click"):
            action.doAction(i)
            return
    raise Failure("%s has no press action" % describe(node))


INPUTS = ["Cholestérol total", "Cholestérol HDL", "Triglycérides", "Apolipoprotéines A1", "Apolipoprotéines B"]
RESULTS = ["Cholestérol LDL " + n for n in ("Amoris", "Friedewald", "Hattori", "Planella", "Wagner")]
COMMANDS = ["Copier", "Imprimer", "Aide", "À propos", "Quitter"]
MEASURED = "Graphique des valeurs mesurées"
ESTIMATES = "Graphique des estimations du cholestérol LDL"


def bars(chart):
    return [(chart.getChildAtIndex(i).name, chart.getChildAtIndex(i).description) for i in range(chart.childCount)]


def case_values(before, after):
    app = wait_for(lambda: application() if find(application(), INPUTS[0], "spin button") else None)
    check(app is not None, "the program never showed its fields on the accessibility bus")
    main = wait_for(lambda: find(app, "Qorvane 1.0"))
    check(main is not None, "no window named Qorvane 1.0")
    check(main.getRoleName() in ("window", "frame"), "the main window's role is %s" % main.getRoleName())
    dump(app, before)

    # Nothing unnamed (backgrounds, outlines, cards, the arrows' frame, pictures are left out), and
    # each command once, as its button: its caption is not an object of its own.
    check_tree(app)
    for command in COMMANDS:
        named = [n for n in walk(main) if n.name == command]
        check([n.getRoleName() for n in named] == ["push button"], "%r is %s" % (command, [describe(n) for n in named]))

    inputs = [find(main, n, "spin button") for n in INPUTS]
    results = [find(main, n, "text") for n in RESULTS]
    check(all(inputs), "input fields: %s" % [describe(i) if i else None for i in inputs])
    check(all(results), "result boxes: %s" % [describe(r) if r else None for r in results])
    # Read with their unit, as the captions beside them show it.
    check([text_of(i) for i in inputs] == ["2 g/l", "0,5 g/l", "1 g/l", "1,4 g/l", "1 g/l"],
          "input texts %s" % [text_of(i) for i in inputs])
    shown = ["1,21 g/l", "1,30 g/l", "1,22 g/l", "1,23 g/l", "1,34 g/l"]
    check([text_of(r) for r in results] == shown, "result texts %s" % [text_of(r) for r in results])

    # Nothing can be written in: no editable-text interface on any field.
    for field in inputs + results:
        try:
            field.queryEditableText().setTextContents("9,99")
            raise Failure("%s accepted text through the accessibility interface" % describe(field))
        except NotImplementedError:
            pass
    for r in results:
        check(r.getState().contains(pyatspi.STATE_READ_ONLY), "%s is not read-only" % describe(r))
        check(value_of(r) is None, "%s offers a value" % describe(r))
    for i in inputs:
        check(not i.getState().contains(pyatspi.STATE_EDITABLE), "%s says it is editable" % describe(i))
        v = value_of(i)
        check(v is not None, "%s offers no value" % describe(i))
        check((v.minimumValue, v.maximumValue, v.minimumIncrement) == (0.09, 9.99, 0.01),
              "%s: range %g..%g step %g" % (i.name, v.minimumValue, v.maximumValue, v.minimumIncrement))
    check(value_of(inputs[2]).currentValue == 1.0, "TG's value is %g" % value_of(inputs[2]).currentValue)

    measured = find(main, MEASURED, "chart")
    estimates = find(main, ESTIMATES, "chart")
    check(measured and estimates, "the charts are missing")
    check(bars(measured) == [("CT", "2"), ("HDL", "0,5"), ("TG", "1"), ("Apo A1", "1,4"), ("Apo B", "1")],
          "measured chart: %s" % bars(measured))
    check(bars(estimates) == [("Amoris", "1,21"), ("Friedewald", "1,3"), ("Hattori", "1,22"), ("Planella", "1,23"),
                              ("Wagner", "1,34")], "estimates chart: %s" % bars(estimates))

    # The triglycerides set to 9.99 through the Value interface: shown in the field's form, and
    # everything recalculated, as 899 steps of the up arrow would.
    value_of(inputs[2]).currentValue = 9.99
    check(wait_for(lambda: text_of(inputs[2]) == "9,99 g/l"), "TG shows %r after its value was set" % text_of(inputs[2]))
    check(wait_for(lambda: text_of(results[1]) == "-0,50 g/l"), "Friedewald shows %r" % text_of(results[1]))
    check(value_of(inputs[2]).currentValue == 9.99, "TG's value is %g" % value_of(inputs[2]).currentValue)
    check(bars(measured)[2] == ("TG", "9,99"), "the measured chart says %s" % (bars(measured)[2],))
    check(bars(estimates)[1] == ("Friedewald", "-0,5"), "the estimates chart says %s" % (bars(estimates)[1],))
    check([text_of(r) for r in results] != shown, "the results did not follow")
    # Out of range and off the grid, as the arrows never go.
    value_of(inputs[0]).currentValue = 12.0
    check(wait_for(lambda: text_of(inputs[0]) == "9,99 g/l"), "CT shows %r after 12 was asked" % text_of(inputs[0]))
    value_of(inputs[0]).currentValue = 2.004
    check(wait_for(lambda: text_of(inputs[0]) == "2 g/l"), "CT shows %r after 2.004 was asked" % text_of(inputs[0]))

    # Each field's arrows are its children, and their press steps it as a click does; the results
    # follow.
    for field in inputs:
        arrows = [field.getChildAtIndex(i) for i in range(field.childCount)]
        check([(a.name, a.getRoleName()) for a in arrows] == [("Augmenter", "push button"), ("Diminuer", "push button")],
              "%s has the children %s" % (field.name, [describe(a) for a in arrows]))
    up, down = inputs[1].getChildAtIndex(0), inputs[1].getChildAtIndex(1)
    friedewald = text_of(results[1])
    press(up)
    check(wait_for(lambda: text_of(inputs[1]) == "0,51 g/l"), "HDL shows %r after its up arrow was pressed" % text_of(inputs[1]))
    check(wait_for(lambda: text_of(results[1]) != friedewald), "Friedewald did not follow the up arrow")
    press(down)
    press(down)
    check(wait_for(lambda: text_of(inputs[1]) == "0,49 g/l"), "HDL shows %r after its down arrow was pressed twice"
          % text_of(inputs[1]))
    dump(app, after)

    # The About window is a dialog; the question too. Pressed through the bus, the commands run.
    press(find(main, "À propos", "push button"))
    about = wait_for(lambda: find(app, ABOUT) if showing(find(app, ABOUT)) else None)
    check(about is not None, "About opened no window")
    check(about.getRoleName() == "dialog", "the About window's role is %s" % about.getRoleName())
    check_tree(about)
    print("about-open", flush=True)
    # The shell closes it with a right-click and says so on standard input.
    sys.stdin.readline()
    check(wait_for(lambda: not showing(find(app, ABOUT)), 5), "a right-click did not close the About window")
    press(find(main, "Quitter", "push button"))
    question = wait_for(lambda: find(app, "Confirmation", "dialog"))
    check(question is not None, "Quit opened no question with a dialog role")
    press(find(question, "Oui", "push button"))


def case_alert(message):
    expected = message if message.endswith(".") else message + "."
    app = wait_for(application)
    check(app is not None, "the program is not on the accessibility bus")
    alert = wait_for(lambda: next((n for n in walk(application()) if n.getRoleName() == "alert"), None))
    check(alert is not None, "no error box")
    labels = [n.name for n in walk(alert) if n.getRoleName() == "label" and n.name]
    check(expected in labels, "the error box says %s, not %r" % (labels, expected))
    press(find(alert, "OK", "push button"))
    check(wait_for(lambda: all(n.getRoleName() != "alert" for n in walk(application())), 5),
          "OK did not close the error box")


def main():
    try:
        if sys.argv[1] == "values":
            case_values(sys.argv[2], sys.argv[3])
        elif sys.argv[1] == "alert":
            case_alert(sys.argv[2])
        else:
            raise Failure("unknown case " + sys.argv[1])
    except Failure as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
