"""A learner who cannot see the screen does the whole lesson with Orca: what Orca speaks at each
step, read back from its debug log. The keys go in through the X server (xdotool), as a
keyboard's would; speech goes through speech-dispatcher and espeak-ng into a sound server of the
test's own that plays into nothing.

Run under with-accessibility-bus (a display, a session bus and the accessibility bus of its own),
with Debian's own python3, given the program. Where Orca or its speech cannot be started, the
test skips (status 77) with the reason; with CI set it fails instead."""

import contextlib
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
# The results as the table shows them, each outcome with its count and share in its order.
RESULTS = "、".join(rf"{outcome}は(\d+)回で確率(\d\.\d{{3}})"
                   for outcome in ["表・表", "表・裏", "裏・表", "裏・裏"])
# How the start button comes back, said where a stop or initialize leaves it off.
START_COMES_BACK = ("実験開始ボタンは、今は押せません。HELPボタンでヘルプを開き、閉じるボタンで閉じる"
                    "と、また押せるようになります")
# The lines of Orca's debug log that tell what became of a key: the keys it was given and what
# it did with them, the windows it saw come and go, where it lost its script, what it said.
EXPLAINING = re.compile(r"PROCESS ATSPI_KEY|CONSUME|HOST_APP|WINDOW:|window:(de)?activate for|"
                        r"activeScript: None|Clearing|SPEECH OUTPUT|defunct")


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
        # Its --replace reaches only an Orca of this desktop (orca-with-live-log).
        launched = desktop.start([os.path.join(HERE, "orca-with-live-log"), self.log_path, "--replace",
                       "--user-prefs", os.path.join(desktop.runtime, "orca")],
                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.read = 0
        # The processes whose state explain() reports, by what they are.
        self.watched = {"Orca": launched.pid}
        self.last_press = ((), False)
        self.pressed = []
        self.log_at_press = 0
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

    def press(self, *names, orca_modifier=False):
        """Keys as a learner presses them, noting where Orca's log stood before them; with
        orca_modifier, each with Orca's modifier held, Insert on the desktop layout."""
        self.last_press = (names, orca_modifier)
        self.pressed = [f"Insert+{name}" if orca_modifier else name for name in names]
        try:
            self.log_at_press = os.path.getsize(self.log_path)
        except FileNotFoundError:
            self.log_at_press = 0
        if orca_modifier:
            subprocess.run(["xdotool", "keydown", "Insert", "key", *names, "keyup", "Insert"],
                           check=True)
        else:
            key(*names)

    def explain(self):
        """What Orca's log says since the last keys were pressed, of keys, windows and speech,
        and where the X server has the keyboard's focus now."""
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            log.seek(self.log_at_press)
            lines = [line.rstrip() for line in log if EXPLAINING.search(line)]
        focus = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"],
                               capture_output=True, text=True).stdout.rstrip("\n")
        shown = lines[-60:]
        since = f"since {' '.join(self.pressed)} was pressed" if self.pressed else "from its start"
        return "\n".join([f"  Orca's log {since}"
                          f"{f' (its last {len(shown)} such lines)' if len(lines) > 60 else ''}:"]
                          + [f"    {line}" for line in shown]
                          + [f"  the X server's keyboard focus: {focus!r}"]
                          + [f"  {what}: {process_state(pid)}"
                             for what, pid in self.watched.items()])

    def hear(self, what, pattern, seconds=SPEAK_S, again=False):
        """Waits for an utterance matching the pattern among those since the last one heard,
        and takes everything up to it as heard. With again, where Orca has said nothing at all
        since the last keys, neither their echo nor anything they changed, they are pressed once
        more, as a learner presses a key again when nothing is said, and what Orca's log says of
        them is printed."""
        found = []

        def spoken():
            for i, utterance in enumerate(self.utterances()):
                match = re.search(pattern, utterance)
                if match:
                    found.append(match)
                    self.read += i + 1
                    return True
            return False

        if not wait_until(seconds, spoken) and again and not self.utterances():
            print(f"again: {what}: Orca said nothing within {seconds} s of "
                  f"{' '.join(self.pressed)}, pressed once more\n{self.explain()}")
            self.press(*self.last_press[0], orca_modifier=self.last_press[1])
            wait_until(seconds, spoken)
        if not found:
            sys.exit(f"FAIL: {what}: Orca did not say /{pattern}/ within {seconds} s; it said "
                     f"{self.utterances()}\n{self.explain()}")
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


def process_state(pid):
    """A process's state, CPU time and what it waits in, as /proc tells them."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            # The fields after the command's name in brackets: the state, then user and system
            # time as the 12th and 13th.
            fields = stat.read().rsplit(")", 1)[1].split()
        with open(f"/proc/{pid}/wchan") as wchan:
            waits = wchan.read() or "-"
    except OSError:
        return "gone"
    cpu = (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    return f"state {fields[0]}, {cpu:.2f} s of CPU, waiting in {waits}"


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "100", *names], check=True)


def review_key(orca, name):
    """One of Orca's review keys, once Orca has finished with the last key (Orca.settle)."""
    orca.settle()
    orca.press(name)


def orca_key(orca, name):
    """A key with Orca's modifier, Insert on the desktop layout, once Orca has finished with the
    last key."""
    orca.settle()
    orca.press(name, orca_modifier=True)


def tab(orca, what):
    """The button Tab takes the focus to: the last one Orca names after echoing the key and
    before falling quiet, as a learner listens, so that a late word about an earlier focus is
    not taken for it. Like the learner, it waits for Orca to finish the last word first, and
    presses again when nothing at all is said."""
    orca.settle()
    orca.press("Tab")
    orca.hear("Tab's echo", r"^tab $", again=True)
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


def help_line(line):
    return "^" + (re.escape(line) if line else "blank") + r"\n?$"


def read_help_lines(orca, next_key, previous_key, how):
    """The help text's second to fourth lines one by one, and back up to the third."""
    for line in HELP_LINES[1:4]:
        orca.settle()
        orca.press(next_key)
        orca.hear(f"the next line of help, {how}", help_line(line), again=True)
    orca.settle()
    orca.press(previous_key)
    orca.hear(f"the help line above again, {how}", help_line(HELP_LINES[2]), again=True)


def results(match, first):
    """The counts and shares of the four outcomes, from the match's groups from the first on."""
    groups = match.groups()[first:first + 8]
    return [int(count) for count in groups[0::2]], list(groups[1::2])


def read_results_by_review(orca):
    """The total, the counts and the shares as flat review reads them off the screen, from the
    focus on the buttons' lines up: the counts above the shares, above the total's heading,
    above the total on the buttons' line; each value said after what it is."""
    review_key(orca, "KP_Up")
    line = orca.hear("the line of the focus", r".")
    total = re.search(r"^実験回数 (\d+) ", line.string)
    if not total:
        # The focus on a line of its own beneath.
        review_key(orca, "KP_Home")
        total = orca.hear("the total on the buttons' line", r"^実験回数 (\d+) ")
    review_key(orca, "KP_Home")
    orca.hear("the total's heading", r"^実験回数$")
    review_key(orca, "KP_Home")
    shares = orca.hear("the shares with their outcomes",
                       r"^確　率 表・表 (\d\.\d{3}) 表・裏 (\d\.\d{3}) 裏・表 (\d\.\d{3}) "
                       r"裏・裏 (\d\.\d{3})$")
    review_key(orca, "KP_Home")
    counts = orca.hear("the counts with their outcomes",
                       r"^度　数 表・表 (\d+) 表・裏 (\d+) 裏・表 (\d+) 裏・裏 (\d+)$")
    return int(total.group(1)), [int(c) for c in counts.groups()], list(shares.groups())


def expect_what_was_said_is_shown(what, said, shown):
    """The total, counts and shares said match what the screen shows, the counts adding up."""
    if said != shown:
        sys.exit(f"FAIL: {what}: said {said}, the screen shows {shown}")
    total, counts, _ = shown
    if sum(counts) != total:
        sys.exit(f"FAIL: {what}: the counts {counts} do not add up to {total} trials")
    print(f"ok: {what}: said as shown, {total} trials")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: orca_lesson.py program")
    program = os.path.abspath(sys.argv[1])
    for tool in ["orca", "speech-dispatcher", "pulseaudio", "pactl", "xdotool", "openbox"]:
        if not shutil.which(tool):
            give_up(f"{tool} is not installed (scripts/setup installs it)")
    runtime = os.environ["XDG_RUNTIME_DIR"]
    desktop = Desktop(runtime)
    passed = False
    try:
        desktop.start_window_manager()
        desktop.start_sound_server()
        desktop.start_speech()
        orca = Orca(desktop)
        try:
            lesson(orca, desktop, program)
            passed = True
        finally:
            print("Orca said:", orca.utterances(0))
            # Kept where asked, and wherever the lesson failed, to see why Orca said what it
            # said: the desktop's runtime folder goes with it.
            if os.environ.get("ORCA_LESSON_LOG"):
                shutil.copy(orca.log_path, os.environ["ORCA_LESSON_LOG"])
            if not passed:
                kept = os.path.abspath(f"orca-lesson-failed-{time.strftime('%Y%m%d-%H%M%S')}"
                                       f"-{os.getpid()}.log")
                shutil.copy(orca.log_path, kept)
                print(f"Orca's debug log is kept in {kept}")
                # Qt's bridge says there when a screen reader's answer to a key went astray.
                with contextlib.suppress(FileNotFoundError), \
                        open(os.path.join(runtime, "program.log"), errors="replace") as output:
                    words = [line.rstrip("\n") for line in output.readlines()[-20:]]
                    print("The program's last words:", *(words or ["(none)"]), sep="\n  ")
    finally:
        desktop.end()
    print("PASS")


def lesson(orca, desktop, program):
    output = open(os.path.join(desktop.runtime, "program.log"), "w")
    porutemika = desktop.start([program], cwd=desktop.runtime, stdout=output,
                               stderr=subprocess.STDOUT)
    orca.watched["the program"] = porutemika.pid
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

    orca.press("space")
    # The focus leaves the start button as the handler disables it, before the announcement.
    orca.hear("the focus during a run", r"^実験停止 push button")
    orca.hear("the run starts", r"^notification 実験を開始しました")
    time.sleep(2)
    orca.press("space")
    # The results said with the stop, as the screen then shows them.
    stopped = orca.hear("the run stops with its results",
                        rf"^notification 実験を停止しました。実験回数 (\d+)。{RESULTS}\.?$")
    total = int(stopped.group(1))
    if total <= 0:
        sys.exit("FAIL: a stopped run counted no trial")
    expect_what_was_said_is_shown("the stop's results", (total, *results(stopped, 1)),
                                  read_results_by_review(orca))
    counts = [str(count) for count in results(stopped, 1)[0]]
    # Word by word to the second count, and the table's row of it read out.
    for what, word in [("the first outcome", "表・表 ?"), ("its count", counts[0]),
                       ("the next outcome", "表・裏 ?")]:
        review_key(orca, "KP_Right")
        orca.hear(what, f"^{word}$")
    orca_key(orca, "KP_Begin")
    for outcome, count in zip(["表・表", "表・裏", "裏・表", "裏・裏"], counts):
        orca.hear(f"the row's count of {outcome}", rf"^{outcome} {count}\.?$")

    tab_to(orca, "初期化")
    orca.press("space")
    # The start button is on: nothing said of how it comes back.
    orca.hear("initialize", r"^notification 初期化しました。度数と確率を消しました\.?$")

    tab_to(orca, "実験開始")
    orca.press("space")
    orca.hear("the run to the limit starts", r"^notification 実験を開始しました")
    run_began, heard_before = time.monotonic(), orca.read
    # Why the run ended, the results as the screen keeps them (the trial before the one that
    # passed the limit), and how the start button, now off, comes back.
    limit = orca.hear("the run stops at the limit",
                      rf"^notification {OUTCOME}が1000回を超えたので、実験を終わりました。画面には、"
                      rf"超える前までの結果が出ています。実験回数 (\d+)。{RESULTS}。"
                      rf"{START_COMES_BACK}\.?$", seconds=RUN_TO_LIMIT_S)
    outcome, total = limit.group(1), int(limit.group(2))
    limit_counts, limit_shares = results(limit, 2)
    shown = limit_counts[["表・表", "表・裏", "裏・表", "裏・裏"].index(outcome)]
    if shown != 1000 or total < 1000:
        sys.exit(f"FAIL: the limit's results show {outcome} {shown} times of {total}")
    # What a learner hears while the run goes on, as a figure: its end's announcement aside.
    during = orca.read - heard_before - 1
    print(f"[figure] Orca's utterances during a run of {total} trials: {during}, "
          f"{during / (time.monotonic() - run_began):.2f} a second")
    # The start and stop buttons are both off at the limit: the focus moves on to quit.
    orca.hear("the focus after the limit", r"^終了 push button")

    tab_to(orca, "グラフ表示")
    expect_what_was_said_is_shown("the limit's results", (total, limit_counts, limit_shares),
                                  read_results_by_review(orca))
    # Initialize after the limit leaves the start button off, and says how it comes back. (Back
    # from another window, initialize is off until the next stop.)
    tab_to(orca, "初期化")
    orca.press("space")
    orca.hear("initialize after the limit",
              rf"^notification 初期化しました。度数と確率を消しました。{START_COMES_BACK}\.?$")
    tab_to(orca, "グラフ表示")
    orca.press("space")
    orca.hear("the graph window", r"^ グラフ frame")
    shares = r"\d\.\d\d"
    orca.hear("the graph's result",
              rf"^グラフ 表・表 {shares}、表・裏 {shares}、裏・表 {shares}、裏・裏 {shares}"
              r"（横軸は出た回数、縦軸は出た割合） canvas")
    orca_key(orca, "KP_Enter")
    orca.hear("the graph window's title", r"^ グラフ$")
    orca.press("alt+F4")
    orca.hear("back in the main window", r"^ ポルテミカ frame")
    orca.hear("the focus back where it was", r"^グラフ表示 push button")

    # As that said: HELP, pressed with Return, then 閉じる.
    tab_to(orca, "HELP")
    orca.press("Return")
    orca.hear("the help window, by Return", r"^ ポルテミカ＿ヘルプ（設問と操作方法） frame")
    orca_key(orca, "KP_Enter")
    orca.hear("the help window's title", r"^ ポルテミカ＿ヘルプ（設問と操作方法）$")
    # Flat review, from the close button's line down through the text and back up a line.
    review_key(orca, "KP_Up")
    orca.hear("the help window's first line", r"^閉じる$")
    review_key(orca, "KP_Page_Up")
    orca.hear("the help text's first line, empty", r"^blank$| label\.$")
    read_help_lines(orca, "KP_Page_Up", "KP_Home", "in flat review")
    # The text itself, named, read line by line with the arrow keys from its first line, then
    # from its end and its start.
    orca.press("Tab")
    orca.hear("the help text", r"^設問と操作方法 ")
    read_help_lines(orca, "Down", "Up", "by the arrow keys")
    for what, keys, line in [("the help text's last line, by Ctrl+End", "ctrl+End",
                              HELP_LINES[-1]),
                             ("the help text's first line, by Ctrl+Home", "ctrl+Home",
                              HELP_LINES[0]),
                             ("the line below it", "Down", HELP_LINES[1])]:
        orca.settle()
        orca.press(keys)
        orca.hear(what, help_line(line), again=True)
    # 閉じる, from the text by Tab.
    tab_to(orca, "閉じる")
    orca.press("space")
    orca.hear("the main window again", r"^ ポルテミカ frame")
    orca.hear("the start button back in the main window loaded anew", r"^実験開始 push button")

    tab_to(orca, "終了")
    orca.press("space")
    orca.hear("the quit question", r"終了していいですか？")
    orca.press("Tab")
    orca.hear("the other answer", r"push button")
    orca.press("Escape")
    orca.hear("No keeps the program", r"^ ポルテミカ frame|^終了 push button")
    if porutemika.poll() is not None:
        sys.exit("FAIL: the program ended on No")
    orca.press("space")
    orca.hear("the quit question again", r"終了していいですか？")
    orca.press("Return")
    try:
        porutemika.wait(timeout=START_S)
    except subprocess.TimeoutExpired:
        sys.exit("FAIL: the program did not end on Yes")


if __name__ == "__main__":
    main()
