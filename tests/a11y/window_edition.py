"""The window edition heard: orvak9 speaking for itself through
speech-dispatcher, on the screen reader's desktop.

What it said is what speech-dispatcher handed to its espeak-ng module, read
from speech-dispatcher's log (every client's, so Orca's too, which has
nothing to say of a window that exposes nothing). The player listens as a
blind player would: an answer is typed once everything printed for the read
has been said, in order, or after LISTEN_LIMIT_S without it (the check then
finds what was missing).
"""

import html
import os
import re
import subprocess
import time

import games
import spoken

# The longest the player waits to hear a read's lines before answering.
LISTEN_LIMIT_S = 60.0
# Speech has settled once nothing new reached the voice for this long.
QUIET_S = 1.0
KEY_GAP_S = 0.25

_STAMP = re.compile(r"^\[\w{3} \w{3} +\d+ (\d\d):(\d\d):(\d\d) \d{4} : (\d+)\] ")
_SENT = "Command sent to output module: |"
_TAG = re.compile(r"<[^>]*>")


def parse_sent(text):
    """What speech-dispatcher sent its output module to say, in order, as
    (seconds since midnight, text), from its log."""
    said = []
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        at = line.find(_SENT)
        stamp = _STAMP.match(line)
        if at < 0 or not stamp:
            continue
        body = line[at + len(_SENT):]
        if not body.startswith("<speak>"):
            continue  # a command to the module, not speech
        while "</speak>" not in body and i < len(lines) and not _STAMP.match(lines[i]):
            body += "\n" + lines[i]
            i += 1
        body = body[:body.find("</speak>")] if "</speak>" in body else body
        h, m, s, micro = (int(x) for x in stamp.groups())
        said.append((h * 3600 + m * 60 + s + micro / 1e6,
                     html.unescape(_TAG.sub("", body))))
    return said


def sent(desktop):
    return parse_sent(desktop.speechd_log())


def clock_now():
    now = time.time()
    local = time.localtime(now)
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + (now % 1)


def heard_in_order(said, items):
    """Whether every item was said, in order, in `said` (texts)."""
    stream = " ".join(spoken.words(text) for text in said)
    position = 0
    for item in items:
        at = spoken._find(stream, item.text, position)
        if at < 0:
            return False
        position = at + len(item.text)
    return True


class Window:
    name = "window, --speak"
    # The window shows no typed line of its own to the screen reader: the
    # answer is said by the game after Enter, so it is one of the lines.
    answer_echoed = False

    def __init__(self, bin_dir, root, arguments=("--speak", "--mute")):
        self.bin_dir = bin_dir
        self.root = root
        self.arguments = list(arguments)
        self.batches = []  # set by the caller: the lines of each read

    def utterances(self, desktop):
        return sent(desktop)

    def _listen(self, desktop, since, items):
        deadline = time.monotonic() + LISTEN_LIMIT_S
        while time.monotonic() < deadline:
            said = [text for when, text in sent(desktop) if when >= since]
            if heard_in_order(said, items):
                break
            time.sleep(0.2)
        count, changed = -1, time.monotonic()
        while time.monotonic() - changed < QUIET_S:
            now = len(sent(desktop))
            if now != count:
                count, changed = now, time.monotonic()
            time.sleep(0.1)

    def run(self, desktop, keys):
        env = dict(desktop.env, SDL_AUDIODRIVER="dummy")
        log = open(os.path.join(self.root, "orvak9.err"), "wb")
        game = subprocess.Popen([os.path.join(self.bin_dir, "orvak9")] + self.arguments,
                                env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=log)
        log.close()
        found = desktop.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                             str(game.pid)], timeout_s=60, check=False).stdout.split()
        if found:
            desktop.xdotool("windowactivate", "--sync", found[0])
            desktop.xdotool("windowfocus", "--sync", found[0])
        answered_at, typing = [], []
        since = clock_now() - 5
        for index, key in enumerate(keys):
            if game.poll() is not None:
                break
            lines = self.batches[index] if index < len(self.batches) else []
            self._listen(desktop, since, spoken.batch_items(lines))
            start = clock_now()
            answered_at.append(start)
            for letter in key:
                desktop.type_text(letter, delay_ms=1)
                time.sleep(KEY_GAP_S)
            typing.append((key, start, clock_now()))
            desktop.key("Return")
            since = start
        # The ending, then the window's own word that it waits to close.
        last = self.batches[len(answered_at)] if len(answered_at) < len(self.batches) else []
        closing = spoken.batch_items(list(last) + ["press a key to close"])
        self._listen(desktop, since, closing)
        if game.poll() is None:
            desktop.key("space")
        try:
            status = game.wait(timeout=30)
        except subprocess.TimeoutExpired:
            game.kill()
            status = None
        # The window shows no text to compare with the headless page: its
        # ending is the last batch, every line of which the check hears, and
        # the exit status.
        return answered_at, typing, status, None
