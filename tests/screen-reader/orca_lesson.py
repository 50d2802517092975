"""A learner who cannot see the screen does the whole lesson with Orca: what Orca speaks at each
step, read back from its debug log. The keys go in through the X server (xdotool), as a
keyboard's would; speech goes through speech-dispatcher and espeak-ng into a sound server of the
test's own that plays into nothing.

Run under with-accessibility-bus (a display, a session bus and the accessibility bus of its own),
with Debian's own python3, given the program. Where Orca or its speech cannot be started, the
test skips (status 77) with the reason; with CI set it fails instead."""

import os
import re
import shutil
import subprocess
import sys
import time

from help_text import HELP_LINES

HERE = os.path.dirname(os.path.abspath(__file__))
SKIPPED = 77
# Orca is slow to start and to speak on a loaded machine; these bound waits, never speed.
START_S = 60
SPEAK_S = 20
# Orca has finished speaking of a key once it has said nothing new for this long.
QUIET_S = 1.5
# A run to the limit takes some four thousand trials at a hundred a second.
RUN_TO_LIMIT_S = 300
OUTCOME = "(表・表|表・裏|裏・表|裏・裏)"


def give_up(reason):
    if os.environ.get("CI"):
        sys.exit(f"FAIL: {reason}")
    print(f"SKIPPED: {reason}")
    sys.exit(SKIPPED)


def wait_until(seconds, done):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if done():
            return True
        time.sleep(0.1)
    return False


class Desktop:
    """Everything the lesson needs beside the display and the buses; it all ends with it."""

    def __init__(self, runtime):
        self.runtime = runtime
        self.processes = []

    def start(self, args, **options):
        process = subprocess.Popen(args, start_new_session=True, **options)
        self.processes.append(process)
        return process

    def end(self):
        # Each in a process group of its own, the speech modules and sound clients with it.
        for process in reversed(self.processes):
            try:
                os.killpg(process.pid, 9)
            except ProcessLookupError:
                pass
            process.wait()

    def start_window_manager(self):
        self.start(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)

    def start_sound_server(self):
        """A PulseAudio of the test's own with a null sink, nothing of the user's."""
        socket = os.path.join(self.runtime, "pulse")
        home = os.path.join(self.runtime, "pulse-home")
        os.makedirs(os.path.join(home, "runtime"))
        self.start(["pulseaudio", "-n", "--daemonize=no", "--system=no", "--use-pid-file=no",
                    "--exit-idle-time=-1", "--realtime=no", "--high-priority=no",
                    "--no-cpu-limit", "--log-target=stderr",
                    "--load=module-null-sink sink_name=null",
                    f"--load=module-native-protocol-unix auth-anonymous=1 socket={socket}"],
                   env={"PATH": os.environ["PATH"], "HOME": home,
                        "XDG_RUNTIME_DIR": os.path.join(home, "runtime"),
                        "DBUS_SESSION_BUS_ADDRESS": f"unix:path={home}/no-session-bus"},
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.environ["PULSE_SERVER"] = f"unix:{socket}"
        answers = lambda: subprocess.run(["pactl", "info"], stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL).returncode == 0
        if not wait_until(START_S, answers):
            give_up("the sound server did not start")

    def start_speech(self):
        """speech-dispatcher in the foreground, so that it ends with the test rather than
        staying on as the one Orca would spawn; it listens where Orca looks, in the runtime
        folder."""
        self.start(["speech-dispatcher", "--run-single", "--timeout", "0"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        socket = os.path.join(self.runtime, "speech-dispatcher", "speechd.sock")
        if not wait_until(START_S, lambda: os.path.exists(socket)):
            give_up("speech-dispatcher did not start")


class Orca:
    def __init__(self, desktop):
        self.log_path = os.path.join(desktop.runtime, "orca-debug.log")
        desktop.start([os.path.join(HERE, "orca-with-live-log"), self.log_path,
                       "--user-prefs", os.path.join(desktop.runtime, "orca")],
                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.read = 0
        if not wait_until(START_S, lambda: "Screen reader on." in self.utterances(0)):
            give_up("Orca did not start speaking")
        self.read = len(self.utterances(0))

    def utterances(self, since=None):
        """Everything spoken, one utterance an entry, from the given one on."""
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                # An utterance may hold line breaks; it ends at a quote closing its line, or
                # followed by the voice it was spoken in.
                spoken = re.findall(r"SPEECH OUTPUT: '(.*?)'\s*(?:\[?\{[^\n]*)?\n", log.read(),
                                    re.DOTALL)
        except FileNotFoundError:
            spoken = []
        # The log indents every line of an utterance after its first.
        spoken = [re.sub(r"\n {18}", "\n", utterance) for utterance in spoken]
        return spoken[self.read if since is None else since:]

    def hear(self, what, pattern, seconds=SPEAK_S):
        """Waits for an utterance matching the pattern among those since the last one heard,
        and takes everything up to it as heard."""
        found = []

        def spoken():
            for i, utterance in enumerate(self.utterances()):
                match = re.search(pattern, utterance)
                if match:
                    found.append(match)
                    self.read += i + 1
                    return True
            return False

        if not wait_until(seconds, spoken):
            sys.exit(f"FAIL: {what}: Orca did not say /{pattern}/ within {seconds} s; it said "
                     f"{self.utterances()}")
        print(f"ok: {what}: {found[0].string!r}")
        return found[0]

    def settle(self):
        """Waits until Orca has said nothing new for a while, and says how much it has said since
        the last utterance heard. Qt's bridge gives a screen reader a tenth of a second to take
        a key; one that Orca, still busy with the last key, takes later reaches the program as
        well: a review key as an arrow key, which moves the focus."""
        heard = -1
        while heard != len(self.utterances()):
            heard = len(self.utterances())
            time.sleep(QUIET_S)
        return heard

    def hear_until_quiet(self, pattern):
        """The last utterance matching the pattern before Orca falls quiet, taking everything
        said until then as heard: on a loaded machine a word about an earlier focus can come
        after a key's echo, the word about the key's own focus after it."""
        last = None
        heard = self.settle()
        for utterance in self.utterances():
            match = re.search(pattern, utterance)
            last = match or last
        self.read += heard
        return last


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "100", *names], check=True)


def review_key(orca, name):
    """One of Orca's review keys, once Orca has finished with the last key (Orca.settle)."""
    orca.settle()
    key(name)


def orca_key(orca, name):
    """A key with Orca's modifier, Insert on the desktop layout, once Orca has finished with the
    last key."""
    orca.settle()
    subprocess.run(["xdotool", "keydown", "Insert", "key", name, "keyup", "Insert"], check=True)


def tab(orca, what):
    """The button Tab takes the focus to: the last one Orca names after echoing the key and
    before falling quiet, as a learner listens, so that a late word about an earlier focus is
    not taken for it. Like the learner, it waits for Orca to finish the last word first."""
    orca.settle()
    key("Tab")
    orca.hear("Tab's echo", r"^tab $")
    named = orca.hear(what, r"^(\S+) push button")
    later = orca.hear_until_quiet(r"^(\S+) push button")
    if later:
        print(f"ok: {what}, said last: {later.string!r}")
    return (later or named).group(1)


def tab_to(orca, button):
    """Tabs until the focus is on the button, as a learner listens for it."""
    for _ in range(8):
        if tab(orca, f"Tab towards {button}") == button:
            return
    sys.exit(f"FAIL: {button} was not reached by Tab")


def read_help_lines(orca, next_key, previous_key, how):
    """The help text's second to fourth lines one by one, and back up to the third."""
    for line in HELP_LINES[1:4]:
        orca.settle()
        key(next_key)
        orca.hear(f"the next line of help, {how}", "^" + re.escape(line) + r"\n?$")
    orca.settle()
    key(previous_key)
    orca.hear(f"the help line above again, {how}", "^" + re.escape(HELP_LINES[2]) + r"\n?$")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: orca_lesson.py program")
    program = os.path.abspath(sys.argv[1])
    for tool in ["orca", "speech-dispatcher", "pulseaudio", "pactl", "xdotool", "openbox"]:
        if not shutil.which(tool):
            give_up(f"{tool} is not installed (scripts/setup installs it)")
    runtime = os.environ["XDG_RUNTIME_DIR"]
    desktop = Desktop(runtime)
    try:
        desktop.start_window_manager()
        desktop.start_sound_server()
        desktop.start_speech()
        orca = Orca(desktop)
        try:
            lesson(orca, desktop, program)
        finally:
            print("Orca said:", orca.utterances(0))
            # Kept where asked, to see why Orca said what it said.
            if os.environ.get("ORCA_LESSON_LOG"):
                shutil.copy(orca.log_path, os.environ["ORCA_LESSON_LOG"])
    finally:
        desktop.end()
    print("PASS")


def lesson(orca, desktop, program):
    output = open(os.path.join(desktop.runtime, "program.log"), "w")
    porutemika = desktop.start([program], cwd=desktop.runtime, stdout=output,
                               stderr=subprocess.STDOUT)
    orca.hear("the main window", r"^ ポルテミカ frame", seconds=START_S)
    orca.hear("the focus at the start", r"^実験開始 push button")
    orca_key(orca, "KP_Enter")
    orca.hear("the main window's title", r"^ ポルテミカ$")

    # The buttons offered between runs, round the Tab ring and back.
    reached = []
    for _ in range(4):
        reached.append(tab(orca, "Tab"))
        if reached[-1] == "実験開始":
            break
    if sorted(reached) != sorted(["終了", "グラフ表示", "HELP", "実験開始"]):
        sys.exit(f"FAIL: the Tab ring between runs is {reached}")

    key("space")
    # The focus leaves the start button as the handler disables it, before the announcement.
    orca.hear("the focus during a run", r"^実験停止 push button")
    orca.hear("the run starts", r"^notification 実験を開始しました")
    time.sleep(2)
    key("space")
    stopped = orca.hear("the run stops", r"^notification 実験を停止しました。実験回数 (\d+)")
    total = int(stopped.group(1))
    if total <= 0:
        sys.exit("FAIL: a stopped run counted no trial")

    # Flat review: the counts above the shares, above the total's heading, above the total on
    # the buttons' line; each value said after what it is.
    review_key(orca, "KP_Up")
    orca.hear("the total on the buttons' line", rf"^実験回数 {total} ")
    review_key(orca, "KP_Home")
    orca.hear("the total's heading", r"^実験回数$")
    review_key(orca, "KP_Home")
    orca.hear("the shares with their outcomes",
              r"^確　率 表・表 \d\.\d{3} 表・裏 \d\.\d{3} 裏・表 \d\.\d{3} 裏・裏 \d\.\d{3}$")
    review_key(orca, "KP_Home")
    counts = orca.hear("the counts with their outcomes",
                       r"^度　数 表・表 (\d+) 表・裏 (\d+) 裏・表 (\d+) 裏・裏 (\d+)$")
    if sum(int(c) for c in counts.groups()) != total:
        sys.exit(f"FAIL: the counts {counts.groups()} do not add up to {total} trials")
    # Word by word to the second count, and the table's row of it read out.
    for what, word in [("the first outcome", "表・表 ?"), ("its count", counts.group(1)),
                       ("the next outcome", "表・裏 ?")]:
        review_key(orca, "KP_Right")
        orca.hear(what, f"^{word}$")
    orca_key(orca, "KP_Begin")
    for outcome, count in zip(["表・表", "表・裏", "裏・表", "裏・裏"], counts.groups()):
        orca.hear(f"the row's count of {outcome}", rf"^{outcome} {count}\.?$")

    tab_to(orca, "初期化")
    key("space")
    orca.hear("initialize", r"^notification 初期化しました")

    tab_to(orca, "実験開始")
    key("space")
    orca.hear("the run to the limit starts", r"^notification 実験を開始しました")
    run_began, heard_before = time.monotonic(), orca.read
    limit = orca.hear("the run stops at the limit",
                      rf"^notification {OUTCOME}が1000回を超えたので、実験を終わりました。"
                      r"実験回数 (\d+)", seconds=RUN_TO_LIMIT_S)
    if int(limit.group(2)) < 1001:
        sys.exit(f"FAIL: the run stopped at {limit.group(2)} trials")
    # What a learner hears while the run goes on, as a figure: its end's announcement aside.
    during = orca.read - heard_before - 1
    print(f"[figure] Orca's utterances during a run of {limit.group(2)} trials: {during}, "
          f"{during / (time.monotonic() - run_began):.2f} a second")
    # The start and stop buttons are both off at the limit: the focus moves on to quit.
    orca.hear("the focus after the limit", r"^終了 push button")

    tab_to(orca, "グラフ表示")
    key("space")
    orca.hear("the graph window", r"^ グラフ frame")
    shares = r"\d\.\d\d"
    orca.hear("the graph's result",
              rf"^グラフ 表・表 {shares}、表・裏 {shares}、裏・表 {shares}、裏・裏 {shares}"
              r"（横軸は出た回数、縦軸は出た割合） canvas")
    orca_key(orca, "KP_Enter")
    orca.hear("the graph window's title", r"^ グラフ$")
    key("alt+F4")
    orca.hear("back in the main window", r"^ ポルテミカ frame")
    orca.hear("the focus back where it was", r"^グラフ表示 push button")

    tab_to(orca, "HELP")
    key("space")
    orca.hear("the help window", r"^ ポルテミカ＿ヘルプ（設問と操作方法） frame")
    orca_key(orca, "KP_Enter")
    orca.hear("the help window's title", r"^ ポルテミカ＿ヘルプ（設問と操作方法）$")
    # Flat review, from the close button's line down through the text and back up a line.
    review_key(orca, "KP_Up")
    orca.hear("the help window's first line", r"^閉じる$")
    review_key(orca, "KP_Page_Up")
    orca.hear("the help text's first line, empty", r"^blank$| label\.$")
    read_help_lines(orca, "KP_Page_Up", "KP_Home", "in flat review")
    # The text itself, named, read line by line with the arrow keys from its first line.
    key("Tab")
    orca.hear("the help text", r"^設問と操作方法 ")
    read_help_lines(orca, "Down", "Up", "by the arrow keys")
    key("alt+F4")
    orca.hear("the main window again", r"^ ポルテミカ frame")
    orca.hear("the focus in the main window loaded anew", r"push button")

    tab_to(orca, "終了")
    key("space")
    orca.hear("the quit question", r"終了していいですか？")
    key("Tab")
    orca.hear("the other answer", r"push button")
    key("Escape")
    orca.hear("No keeps the program", r"^ ポルテミカ frame|^終了 push button")
    if porutemika.poll() is not None:
        sys.exit("FAIL: the program ended on No")
    key("space")
    orca.hear("the quit question again", r"終了していいですか？")
    key("Return")
    try:
        porutemika.wait(timeout=START_S)
    except subprocess.TimeoutExpired:
        sys.exit("FAIL: the program did not end on Yes")


if __name__ == "__main__":
    main()
