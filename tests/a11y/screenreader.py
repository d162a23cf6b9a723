"""A private desktop with the Orca screen reader, for hearing the game.

Desktop() starts, in a scratch folder of its own: an X server (Xvfb, on a
free display), a D-Bus session bus, the accessibility bus (at-spi), a
window manager, speech-dispatcher with a module that makes no sound (so no
sound card is needed) and Orca with its debug log. Nothing of the
player's own desktop is touched: HOME and the XDG folders point into the
scratch folder, and the settings there turn the screen reader on.

What Orca said is read back from its debug log, whose "SPEECH OUTPUT"
lines are what it handed to speech, in order: utterances(). What reached
speech-dispatcher from any client (Orca, or a program that speaks for
itself) is in spoken(): speech-dispatcher's own log, one message a line.
"""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

SPEECH_LINE = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=.*| \{.*\}| [A-Za-z]+=.*)?$")


class DesktopError(RuntimeError):
    pass


def _wait_for(predicate, timeout_s, what):
    deadline = time.monotonic() + timeout_s
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    raise DesktopError("timed out waiting for " + what)


_LOG_LINE = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ")
_CONTINUATION = " " * 18
# What follows the text on a SPEECH OUTPUT line: the voice, if any.
_SPOKEN = re.compile(r"^(.*)'\s?(\[?\{.*\}\]?|voice=.*)?\s*$", re.DOTALL)


def parse_speech(text):
    """The utterances of an Orca debug log, in the order spoken, each as
    (seconds since midnight, text). An utterance may run over several log
    lines: the ones after its first are indented under it."""
    said = []
    lines = text.splitlines()
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        at = line.find("SPEECH OUTPUT: '")
        if at < 0 or not _LOG_LINE.match(line):
            continue
        h, m, s = line[:15].split(":")
        when = int(h) * 3600 + int(m) * 60 + float(s)
        body = [line[at + len("SPEECH OUTPUT: '"):]]
        while i < len(lines) and lines[i].startswith(_CONTINUATION) and not _LOG_LINE.match(lines[i]):
            body.append(lines[i][len(_CONTINUATION):])
            i += 1
        match = _SPOKEN.match("\n".join(body))
        if match:
            said.append((when, match.group(1)))
    return said


# Orca's settings: speech on, nothing asked at its first start, key echo
# of each character as the player types (the echo a blind player hears),
# no words echoed again at a space.
ORCA_SETTINGS = """{
    "general": {
        "enableSpeech": true,
        "speechServerFactory": "orca.speechdispatcherfactory",
        "enableEchoByCharacter": true,
        "enableKeyEcho": false,
        "enableEchoByWord": false,
        "enableTutorialMessages": false,
        "firstStart": false,
        "orcaModifierKeys": ["Insert", "KP_Insert"],
        "profile": ["Default", "default"],
        "startingProfile": ["Default", "default"],
        "activeProfile": ["Default", "default"]
    },
    "keybindings": {},
    "pronunciations": {},
    "profiles": {
        "default": {
            "profile": ["Default", "default"],
            "brailleContractionTable": ""
        }
    }
}
"""

# speech-dispatcher with espeak-ng, its sound going to ALSA's null device
# (no sound card needed, and speech takes the time it takes); every message
# it gets is in its log (level 5).
SPEECHD_CONF = """LogLevel 5
LogDir "{logdir}"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "en"
Timeout 0
"""


class Desktop:
    def __init__(self, root=None, keep=False):
        self.keep = keep
        self.root = root or tempfile.mkdtemp(prefix="orvak9-orca-")
        self.processes = []
        self.env = {}
        self.display = None
        self.orca_log = os.path.join(self.root, "orca-debug.log")
        self.speech_log_dir = os.path.join(self.root, "speechd-log")

    # -- starting and stopping -------------------------------------------------

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()

    def _spawn(self, argv, log_name, **kwargs):
        log = open(os.path.join(self.root, log_name), "ab")
        process = subprocess.Popen(argv, env=kwargs.pop("env", self.env),
                                   stdout=log, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL,
                                   start_new_session=True, **kwargs)
        log.close()
        self.processes.append(process)
        return process

    def run(self, argv, timeout_s=30, check=True):
        result = subprocess.run(argv, env=self.env, capture_output=True,
                                text=True, timeout=timeout_s,
                                stdin=subprocess.DEVNULL)
        if check and result.returncode != 0:
            raise DesktopError("%s failed: %s" % (" ".join(argv), result.stderr.strip()))
        return result

    def _folders(self):
        home = os.path.join(self.root, "home")
        runtime = os.path.join(self.root, "runtime")
        for folder in (home, runtime):
            os.makedirs(folder, exist_ok=True)
        os.chmod(runtime, 0o700)
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_STATE_HOME": os.path.join(home, ".local", "state"),
            "XDG_RUNTIME_DIR": runtime,
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "GTK_MODULES": "gail:atk-bridge",
            "NO_AT_BRIDGE": "0",
            "GNOME_ACCESSIBILITY": "1",
            "QT_ACCESSIBILITY": "1",
            "ORVAK9_SCREEN_READER_TEST": "1",
        }
        for key in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
            os.makedirs(env[key], exist_ok=True)
        orca_dir = os.path.join(env["XDG_DATA_HOME"], "orca")
        os.makedirs(orca_dir, exist_ok=True)
        with open(os.path.join(orca_dir, "user-settings.conf"), "w") as f:
            f.write(ORCA_SETTINGS)
        speechd_dir = os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(os.path.join(speechd_dir, "modules"), exist_ok=True)
        os.makedirs(self.speech_log_dir, exist_ok=True)
        with open(os.path.join(speechd_dir, "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF.format(logdir=self.speech_log_dir))
        open(os.path.join(speechd_dir, "modules", "espeak-ng.conf"), "w").close()
        self.speechd_conf_dir = speechd_dir
        self.env = env

    def _xvfb(self):
        read_fd, write_fd = os.pipe()
        process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.root, "xvfb.log"), "wb"),
            start_new_session=True)
        os.close(write_fd)
        self.processes.append(process)
        number = b""
        with os.fdopen(read_fd, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            raise DesktopError("Xvfb did not start")
        self.display = ":" + number.decode()
        self.env["DISPLAY"] = self.display

    def _dbus(self):
        read_fd, write_fd = os.pipe()
        process = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile",
             "--print-address=%d" % write_fd],
            pass_fds=(write_fd,), env=self.env,
            stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.root, "dbus.log"), "wb"),
            start_new_session=True)
        os.close(write_fd)
        self.processes.append(process)
        with os.fdopen(read_fd, "rb") as pipe:
            address = pipe.readline().strip().decode()
        if not address:
            raise DesktopError("dbus-daemon did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        # Services the bus starts (the accessibility bus, dconf, the
        # terminal's server) get the same display and folders.
        self.run(["dbus-update-activation-environment"] + sorted(self.env))

    def start(self):
        self._folders()
        self._xvfb()
        self._dbus()
        for schema, key in (("org.gnome.desktop.interface", "toolkit-accessibility"),
                            ("org.gnome.desktop.a11y.applications", "screen-reader-enabled")):
            self.run(["gsettings", "set", schema, key, "true"], check=False)
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "at-spi.log")
        _wait_for(lambda: self.run(["dbus-send", "--session", "--print-reply",
                                    "--dest=org.a11y.Bus", "/org/a11y/bus",
                                    "org.a11y.Bus.GetAddress"], check=False).returncode == 0,
                  20, "the accessibility bus")
        self._spawn(["openbox", "--sm-disable"], "openbox.log")
        self._spawn(["speech-dispatcher", "--run-single", "-t", "0",
                     "-C", self.speechd_conf_dir, "-L", self.speech_log_dir,
                     "-l", "5"], "speechd.out")
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        _wait_for(lambda: os.path.exists(socket), 20, "speech-dispatcher's socket")
        # Orca allows one of itself per user on the machine: it ends any
        # other it finds by name (--replace) or will not start. Here it
        # finds none, in a process namespace of its own, and none finds it:
        # run by the interpreter, its process is not named orca.
        self._spawn(["unshare", "--pid", "--fork", "--mount-proc",
                     "/usr/bin/python3", "/usr/bin/orca", "--replace",
                     "--debug-file=" + self.orca_log], "orca.out")
        # Orca is ready once it has said its welcome.
        _wait_for(lambda: self.utterances(), 40, "Orca to start speaking")

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for process in reversed(self.processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                process.wait()
        self.processes = []
        if not self.keep:
            shutil.rmtree(self.root, ignore_errors=True)

    # -- what was heard --------------------------------------------------------

    def utterances(self):
        """What Orca has handed to speech so far, in order: (time, text)."""
        try:
            with open(self.orca_log, encoding="utf-8", errors="replace") as f:
                return parse_speech(f.read())
        except FileNotFoundError:
            return []

    def speechd_log(self):
        path = os.path.join(self.speech_log_dir, "speech-dispatcher.log")
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    # -- the player's hands ----------------------------------------------------

    def xdotool(self, *arguments):
        return self.run(["xdotool"] + list(arguments), check=False)

    def type_text(self, text, delay_ms=60):
        if text:
            self.xdotool("type", "--delay", str(delay_ms), "--", text)

    def key(self, *names):
        self.xdotool("key", "--delay", "60", *names)
