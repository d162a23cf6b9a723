"""The scripted games, and what the game prints for each read of them.

Each game is the answers typed after the opening's three pages, one per
read, as a blind player types them. `printed_batches` plays a game in the
plain-lines edition through pipes and cuts its output at every read: the
moment the game waits for a key with no deadline (its poll has no
timeout), which /proc shows from outside without touching the game.
"""

import os
import subprocess
import time

# The opening: the credits, the cast and the briefing, each turned with
# Enter.
OPENING = ["", "", ""]

# name: answers after the opening. The first four are the screen-reader
# suite's: together they show every kind of page.
GAMES = {
    "reversed": ["Y", "E"],
    "self-destruct": ["Y", "V", "Y", "Y", "2", "F", "1", "Y", "7-58qk"],
    "devoured": ["Y", "V", "Y", "Y", "3", "F", "N"],
    "victory": ["Y", "V", "Y", "Y", "3", "F", "Y", "Y", "S", "Y", "", "P", "F", "", "", ""],
    "unanswered": ["N"],
    "overrun": ["Y", "V", "Y", "N"],
    "silent-exit": ["Y", "V", "Y", "Y", "2", "F", "1", "N", "1"],
    "president-then-self-destruct": ["Y", "V", "Y", "Y", "2", "F", "1", "Y", "7-58QK", "4",
                                     "FULL", "1", "Y", "7-58 QK"],
}

SUITE = ["reversed", "self-destruct", "devoured", "victory"]

_POLL = 7  # x86_64
_PPOLL = 271
_SELECT = 23
_PSELECT6 = 270


def waits_forever(pid):
    """Whether the process's main thread sleeps in a poll with no timeout:
    the game waiting for a key."""
    try:
        with open("/proc/%d/syscall" % pid) as f:
            fields = f.read().split()
        with open("/proc/%d/stat" % pid) as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
    except (FileNotFoundError, ProcessLookupError):
        return False
    if state != "S" or len(fields) < 4 or fields[0] == "running":
        return False
    number = int(fields[0])
    if number == _POLL:
        return int(fields[3], 16) & 0xFFFFFFFF == 0xFFFFFFFF
    if number == _PPOLL:
        return int(fields[3], 16) == 0
    return False


def wait_for_read(pid, process=None, settle_s=0.3, timeout_s=120):
    """Waits until the game waits for a key (and still does `settle_s`
    later); False if it ended first or the time ran out."""
    deadline = time.monotonic() + timeout_s
    since = None
    while time.monotonic() < deadline:
        if process is not None and process.poll() is not None:
            return False
        if waits_forever(pid):
            since = since or time.monotonic()
            if time.monotonic() - since >= settle_s:
                return True
        else:
            since = None
        time.sleep(0.05)
    return False


def printed_batches(tty_program, answers, extra_args=("--mute",)):
    """Plays the game as plain lines through pipes. Returns (batches,
    status): batches[k] is the text printed before read k was answered,
    the last one what came after the last answer."""
    keys = OPENING + list(answers)
    process = subprocess.Popen([tty_program] + list(extra_args),
                               stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL)
    os.set_blocking(process.stdout.fileno(), False)
    batches = []
    current = b""

    def drain():
        nonlocal current
        while True:
            try:
                chunk = os.read(process.stdout.fileno(), 65536)
            except BlockingIOError:
                return
            if not chunk:
                return
            current += chunk

    for key in keys:
        if not wait_for_read(process.pid, process):
            break
        drain()
        batches.append(current.decode("utf-8", "replace"))
        current = b""
        process.stdin.write(key.encode() + b"\n")
        process.stdin.flush()
    process.stdin.close()
    os.set_blocking(process.stdout.fileno(), True)
    current += process.stdout.read()
    batches.append(current.decode("utf-8", "replace"))
    status = process.wait()
    return batches, status


def batch_lines(batches, answer_echoed):
    """Each batch as its lines. A read's answer completes the prompt's row
    at the start of the next batch; where the player's own typing shows it
    (a terminal's echo) it is left out of what is to be heard."""
    out = []
    for index, text in enumerate(batches):
        if answer_echoed and index > 0 and not batches[index - 1].endswith("\n"):
            newline = text.find("\n")
            text = text[newline + 1:] if newline >= 0 else ""
        out.append(text.split("\n"))
    return out


def headless_final_page(headless_program, answers):
    keys = OPENING + list(answers)
    result = subprocess.run([headless_program], input="".join(k + "\n" for k in keys),
                            capture_output=True, text=True, timeout=60)
    return result.stdout, result.returncode


def last_text_row(page):
    rows = [row.strip() for row in page.split("\n") if row.strip()]
    return rows[-1] if rows else ""
