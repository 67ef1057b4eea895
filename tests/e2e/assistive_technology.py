#!/usr/bin/python3
"""Uses the program as a screen reader does, through the accessibility bus (AT-SPI).

Usage: assistive_technology.py PROGRAM EVENING_STEP_FORM

Run it on an X server (on_x_server.sh) with an accessibility bus of its own
(on_accessibility_bus.sh). PROGRAM is the real program; EVENING_STEP_FORM is its window whose
first step fails the refresh with an error box.

Every call to the program times out after two seconds, so a program that does not answer fails
the test in seconds.
"""

import re
import signal
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Atspi marks get_action_name deprecated, but Debian 12's has no other way to an action's name.
warnings.filterwarnings("ignore", category=DeprecationWarning)

CALL_TIMEOUT_MS = 2000
# A reply that waited for the command itself would come after the timeout, or not at all.
PROMPT_REPLY_S = 1.0
# The charts tell of changes during a run every 250 ms at most.
MOST_CHANGES_PER_SECOND = 4
RUN_S = 3.0
WHOLE_TEST_S = 60


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def pump(seconds):
    """Lets the bus deliver events for `seconds`."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.005)


def descendants(node):
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield child
            yield from descendants(child)


def find(root, role, name=None):
    for node in descendants(root):
        if node.get_role() == role and (name is None or node.get_name() == name):
            return node
    return None


def wait_for(what, seconds, probe):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = probe()
        if found is not None:
            return found
        pump(0.1)
    fail(f"no {what} after {seconds} s")


def press(node, name):
    """Does the node's "Press" action; returns how long the program took to answer."""
    actions = [node.get_action_name(i) for i in range(node.get_n_actions())]
    if "Press" not in actions:
        fail(f'"{name}" has no Press action, only {actions}')
    start = time.monotonic()
    try:
        done = node.do_action(actions.index("Press"))
    except GLib.Error as error:
        fail(f'pressing "{name}" got no answer: {error.message}')
    took = time.monotonic() - start
    if not done:
        fail(f'pressing "{name}" was refused')
    if took > PROMPT_REPLY_S:
        fail(f'pressing "{name}" was answered after {took:.2f} s')
    return took


class Program:
    """The program under test and its accessible tree."""

    def __init__(self, path):
        self.process = subprocess.Popen([path])
        self.app = wait_for(f"accessible application of {path}", 30, self._application)
        self.frame = wait_for('frame "Form1"', 10,
                              lambda: find(self.app, Atspi.Role.FRAME, "Form1"))

    def _application(self):
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(index)
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except GLib.Error:
                pass
        return None

    def item(self, caption):
        node = find(self.frame, Atspi.Role.MENU_ITEM, caption)
        if node is None:
            fail(f'no menu item "{caption}"')
        return node

    def chart(self, tab):
        node = find(self.frame, Atspi.Role.CHART, tab)
        if node is None:
            fail(f'no chart named "{tab}"')
        return node

    def close(self):
        self.process.kill()
        self.process.wait()


class Changes:
    """The description changes the charts tell of: when each arrived and what the chart then read,
    as a screen reader reads it on hearing of the change."""

    EVENT = "object:property-change:accessible-description"
    # Of both charts in a run of twice the time the test gives it.
    MOST = int(2 * (MOST_CHANGES_PER_SECOND * 2 * RUN_S + 2))

    def __init__(self):
        self.seen = {}
        self.flooded = False
        self._count = 0
        self._listener = Atspi.EventListener.new(self._heard)
        self._listener.register(self.EVENT)

    def _heard(self, event):
        # A flood of changes would leave no time for anything but reading them.
        self._count += 1
        if self._count > self.MOST:
            if not self.flooded:
                self.flooded = True
                self._listener.deregister(self.EVENT)
            return
        told = self.seen.setdefault(event.source.get_name(), [])
        told.append((time.monotonic(), event.source.get_description()))

    def of(self, chart):
        if self.flooded:
            fail(f"the charts told of more than {self.MOST} changes")
        return self.seen.get(chart, [])


def step_of(description):
    match = re.match(r"Step (\d+)\. ", description)
    if match is None:
        fail(f'"{description}" does not begin with the step')
    return int(match.group(1))


def pie_counts(description):
    return [int(count) for count in re.findall(r"\d+ - \d+: (\d+)", description)]


def run_and_stop(program_path):
    program = Program(program_path)
    try:
        changes = Changes()
        bubbles_tab = "Индивидуумы"
        pie_tab = "Распределение"
        bubbles = program.chart(bubbles_tab)
        pie = program.chart(pie_tab)

        pie_at_start = pie.get_description()
        if not pie_at_start.startswith("step. ") or pie_counts(pie_at_start) != [100] * 10:
            fail(f'the pie at start reads "{pie_at_start}"')

        press(find(program.frame, Atspi.Role.PAGE_TAB, bubbles_tab), bubbles_tab)
        pump(0.5)
        bubbles_at_start = bubbles.get_description()
        if not bubbles_at_start.startswith("step. Vertical axis from 98 to 102. "):
            fail(f'the bubbles at start read "{bubbles_at_start}"')

        run_pressed = time.monotonic()
        answer = press(program.item("Run"), "Run")
        pump(RUN_S / 2)
        early = step_of(bubbles.get_description())
        pump(RUN_S / 2)
        late = step_of(bubbles.get_description())
        if not 0 < early < late:
            fail(f"the run did not go on after Run was answered: step {early}, then {late}")

        stop_pressed = time.monotonic()
        press(program.item("Stop"), "Stop")
        pump(1.0)
        stopped = bubbles.get_description()
        pump(0.5)
        if bubbles.get_description() != stopped:
            fail("the run went on after Stop")
        step = step_of(stopped)
        if step % 11 != 0:
            fail(f"a run of 11 steps a pass ended at step {step}")
        axis = re.search(r"Vertical axis from (-?[\d,.]+) to ([\d,.]+)\. ", stopped)
        if axis is None or not float(axis.group(1)) < 98 < 102 < float(axis.group(2).replace(",", "")):
            fail(f'the bubbles after the run read "{stopped}"')

        press(find(program.frame, Atspi.Role.PAGE_TAB, pie_tab), pie_tab)
        pump(0.2)
        pie_after = pie.get_description()
        if step_of(pie_after) != step or sum(pie_counts(pie_after)) != 1000:
            fail(f'after the run at step {step} the pie reads "{pie_after}"')

        for chart in (bubbles_tab, pie_tab):
            told = changes.of(chart)
            lasted = stop_pressed - run_pressed
            if not 2 <= len(told) <= MOST_CHANGES_PER_SECOND * lasted + 2:
                fail(f"{chart} told of {len(told)} changes in a run of {lasted:.1f} s")
            steps = [step_of(description) for _, description in told]
            if steps != sorted(set(steps)):
                fail(f"{chart} told of steps {steps}")
            last_heard, last_read = told[-1]
            if last_heard < stop_pressed or last_read != program.chart(chart).get_description():
                fail(f'{chart} last told of "{last_read}" before it stopped')
        print(f"PASS: Run answered in {answer * 1000:.0f} ms, the run went on to step {step} "
              f"until Stop; the pie told of {len(changes.of(pie_tab))} changes in "
              f"{stop_pressed - run_pressed:.1f} s, the last one after Stop")
    finally:
        program.close()


def error_box(form_path):
    program = Program(form_path)
    try:
        answer = press(program.item("Step"), "Step")
        text = "Floating point division by zero."

        def box():
            for node in descendants(program.app):
                if node.get_role() == Atspi.Role.ALERT and find(node, Atspi.Role.LABEL, text):
                    return node
            return None

        alert = wait_for(f'error box "{text}"', 10, box)
        press(find(alert, Atspi.Role.PUSH_BUTTON, "OK"), "OK")
        wait_for("the error box to close", 5, lambda: None if box() else True)
        pie = program.chart("Распределение").get_description()
        if step_of(pie) != 1 or pie_counts(pie) != [100] * 10:
            fail(f'after the failed refresh the pie reads "{pie}"')
        print(f"PASS: Step answered in {answer * 1000:.0f} ms, then its error box was read and "
              "closed")
    finally:
        program.close()


def main():
    if len(sys.argv) != 3:
        fail(__doc__)
    signal.signal(signal.SIGALRM, lambda *_: fail(f"not done after {WHOLE_TEST_S} s"))
    signal.alarm(WHOLE_TEST_S)
    Atspi.init()
    Atspi.set_timeout(CALL_TIMEOUT_MS, CALL_TIMEOUT_MS * 5)
    run_and_stop(sys.argv[1])
    error_box(sys.argv[2])


if __name__ == "__main__":
    main()
