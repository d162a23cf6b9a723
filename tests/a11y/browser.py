"""The web edition for the screen-reader harness: the game's page in a
window of Firefox ESR or Chromium on the desktop, read by Orca, played
with the keyboard alone through the X server (xdotool), as a blind player
plays it.

browser-driver.mjs opens the page and says when the game waits for a key
and when the run has ended; the keys go to the browser's window as a
player's keys do, so that Orca sees each one and could take it (in its
browse mode a letter is one of its own commands, and the game would never
get it).

Besides the table's figures each run checks what a blind player needs of
the page itself: the start screen is heard before the first key (the
field's hint, which says that a key starts the game), the answer field has
the focus at every read, the ending is heard before PLAY
AGAIN, and the focus is on PLAY AGAIN once the run has ended.
"""

import json
import os
import queue
import subprocess
import threading
import time

import games
import spoken

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
DRIVER = os.path.join(HERE, "browser-driver.mjs")

# How long the player listens, at most, before typing (a page loaded, a
# read), and how long a silence says that the screen reader is done.
LISTEN_S = 8.0
QUIET_S = 1.0
# Between the player's keys; the last letter's echo is shown by then.
KEY_GAP_S = 0.25
# A read is taken as one once the game still waits this long after it.
SETTLE_S = 0.3
START_TIMEOUT_S = 90
READ_TIMEOUT_S = 180


def clock_now():
    """Seconds since midnight, local time: the clock Orca's log uses."""
    now = time.time()
    local = time.localtime(now)
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + (now % 1)


def listen(desktop):
    """Waits until speech settles (nothing new for QUIET_S), LISTEN_S at
    most."""
    deadline = time.monotonic() + LISTEN_S
    last_count = -1
    last_change = time.monotonic()
    while time.monotonic() < deadline:
        count = len(desktop.utterances())
        if count != last_count:
            last_count = count
            last_change = time.monotonic()
        elif time.monotonic() - last_change >= QUIET_S:
            return
        time.sleep(0.1)


class Driver:
    """browser-driver.mjs, and what it has said."""

    def __init__(self, desktop, engine, view, site, log_path):
        env = dict(desktop.env)
        env.update({"ORVAK_BROWSER": engine, "ORVAK_WEB_SITE": site,
                    "NODE_PATH": "/usr/share/nodejs"})
        with open(log_path, "ab") as log:
            self.process = subprocess.Popen(
                ["node", DRIVER, view], env=env, stdin=subprocess.PIPE,
                stdout=subprocess.PIPE, stderr=log, start_new_session=True)
        desktop.processes.append(self.process)
        self.messages = queue.Queue()
        self.last_reads = 0
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            try:
                self.messages.put(json.loads(line))
            except ValueError:
                pass
        self.messages.put({"gone": True})

    def next(self, timeout_s):
        try:
            message = self.messages.get(timeout=timeout_s)
        except queue.Empty:
            return None
        if "reads" in message:
            self.last_reads = message["reads"]
        return message

    def drain(self):
        """Takes in what has been said so far; the last such message."""
        last = None
        while True:
            try:
                message = self.messages.get_nowait()
            except queue.Empty:
                return last
            if "reads" in message:
                self.last_reads = message["reads"]
            last = message

    def wait_for_read(self, after):
        """The next read past wait number `after`, still waited for
        SETTLE_S later, or the run's end: the message, or None."""
        deadline = time.monotonic() + READ_TIMEOUT_S
        found = None
        while time.monotonic() < deadline:
            message = self.next(SETTLE_S if found else 1.0)
            if message is None:
                if found:
                    return found
                continue
            if "ended" in message or "gone" in message:
                return message
            if "reads" in message and message["reads"] > after:
                found = message
        return found

    def close(self):
        try:
            self.process.stdin.close()
        except OSError:
            pass
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            pass


class Browser:
    engine = ""
    view = "page"
    answer_echoed = True

    def __init__(self, bin_dir, root):
        self.bin_dir = bin_dir
        self.root = root
        self.site = os.environ.get("ORVAK_WEB_SITE", os.path.join(ROOT, "build-web", "site"))
        self.problems = []
        self.notes = []
        self.log = []

    @property
    def name(self):
        return "web, %s, %s view" % (self.engine_name, self.view)

    def lines(self, batches):
        """What is to be heard of each batch: the printed lines less the
        bare prompt, which is the answer field's (named "Your answer")."""
        return [[line for line in lines if spoken.words(line) != "?"]
                for lines in games.batch_lines(batches, self.answer_echoed)]

    def run(self, desktop, keys):
        if not os.path.exists(os.path.join(self.site, "index.html")):
            raise RuntimeError("no site at %s: build the web preset first" % self.site)
        driver = Driver(desktop, self.engine, self.view, self.site,
                        os.path.join(self.root, "browser.log"))
        answered_at, typing, status, shown = [], [], None, ""
        try:
            message = driver.next(START_TIMEOUT_S)
            if not message or "url" not in message:
                raise RuntimeError("the browser did not open: %s" % message)
            # The player types the address into the browser's address bar.
            listen(desktop)
            desktop.key("ctrl+l")
            desktop.type_text(message["url"], delay_ms=20)
            mark = len(desktop.utterances())
            desktop.key("Return")
            message = driver.next(START_TIMEOUT_S)
            if not message or "loaded" not in message:
                raise RuntimeError("the browser did not open the page: %s" % message)
            # The page's load is told, then what has the focus.
            deadline = time.monotonic() + LISTEN_S
            while time.monotonic() < deadline and not any(
                    "YOUR ANSWER" in spoken.words(text) for _, text in desktop.utterances()[mark:]):
                time.sleep(0.1)
            listen(desktop)
            heard = " ".join(spoken.words(text) for _, text in desktop.utterances()[mark:])
            if "A KEY STARTS THE GAME" not in heard:
                self.problems.append("the start screen was not heard on load: '%s'" % heard[:300])
            if "YOUR ANSWER" not in heard:
                # Orca gives the focused field's hint but, now and then in
                # Chromium, not its name, when the focus comes during the load.
                self.notes.append("the answer field's name was not heard on load: '%s'" % heard[:300])
            # The player's first key starts the game; it goes no further.
            desktop.key("Return")
            ended = None
            for key in keys:
                message = driver.wait_for_read(driver.last_reads)
                if message is None or "reads" not in message:
                    ended = message
                    break
                if message.get("focus") != "answer":
                    self.problems.append("read %d: the focus is on '%s', not the answer field"
                                         % (len(answered_at), message.get("focus")))
                listen(desktop)
                start = clock_now()
                self.log.append("%.2f answer %r" % (start, key))
                answered_at.append(start)
                for letter in key:
                    desktop.type_text(letter, delay_ms=1)
                    time.sleep(KEY_GAP_S)
                if key:
                    listen(desktop)  # the last letter's echo
                typing.append((key, start, clock_now()))
                driver.drain()
                desktop.key("Return")
            if ended is None:
                ended = driver.wait_for_read(driver.last_reads + 10 ** 9)
            if ended and "ended" in ended:
                status = ended["ended"]
                shown = ended["page"]
                if ended.get("focus") != "again":
                    self.problems.append("after the ending the focus is on '%s', not PLAY AGAIN"
                                         % ended.get("focus"))
            else:
                self.problems.append("the run did not end: %s" % ended)
            listen(desktop)
            self._check_ending(desktop.utterances()[mark:], shown)
            # What was said and typed, in order, for a look afterwards.
            with open(os.path.join(self.root, "heard.txt"), "w") as f:
                f.write("\n".join(sorted(self.log + ["%.2f said %r" % (when, text) for when, text in
                                                      desktop.utterances()[mark:]])) + "\n")
        finally:
            driver.close()
        return answered_at, typing, status, shown

    def _check_ending(self, said, shown):
        """The ending before PLAY AGAIN: the last line that the page shows
        is spoken before the button's name is."""
        ending = spoken.words(games.last_text_row(shown))
        stream = " ".join(spoken.words(text) for _, text in said)
        again = stream.find("PLAY AGAIN")
        if again < 0:
            self.problems.append("PLAY AGAIN was never heard")
        elif ending and stream.find(ending) < 0:
            self.problems.append("the ending '%s' was never heard" % ending)
        elif ending and stream.find(ending) > again:
            self.problems.append("the ending '%s' was heard after PLAY AGAIN" % ending)


class Firefox(Browser):
    engine = "firefox"
    engine_name = "Firefox ESR"


class Chromium(Browser):
    engine = "chromium"
    engine_name = "Chromium"


EDITIONS = {"web-firefox": Firefox, "web-chromium": Chromium}
