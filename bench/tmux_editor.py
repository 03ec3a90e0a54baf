"""The editor in a tmux session of its own (80x25, a UTF-8 locale, HOME the
work folder), for the whole-process burst benchmarks: started on a file,
waited for, typed into, and a saved file waited for."""
import os
import shutil
import subprocess
import time


def empty(work):
    """Removes everything in the work folder, so each run starts alike."""
    for name in os.listdir(work):
        path = os.path.join(work, name)
        shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)


class EditorSession:
    count = 0

    def __init__(self, binary, work, file_name, tag):
        EditorSession.count += 1
        self.sock = "ovrel-%s-%d-%d" % (tag, os.getpid(), EditorSession.count)
        self.env = dict(os.environ, HOME=work, LANG="C.UTF-8", LC_ALL="C.UTF-8",
                        TERM="tmux-256color")
        self.tmux("new-session", "-d", "-s", "b", "-x", "80", "-y", "25", "-c", work,
                  "%s --encoding=utf-8 %s" % (binary, file_name))
        deadline = time.monotonic() + 20
        while file_name not in self.tmux("capture-pane", "-p", "-t", "b"):
            if time.monotonic() > deadline:
                self.close()
                raise SystemExit("the editor did not start")
            time.sleep(0.01)

    def tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.sock, *args], env=self.env, check=True,
                              capture_output=True, text=True).stdout

    def type(self, text, chunk):
        for i in range(0, len(text), chunk):
            self.tmux("send-keys", "-t", "b", "-l", "--", text[i:i + chunk])

    def keys(self, *names):
        self.tmux("send-keys", "-t", "b", *names)

    def pane_pid(self):
        return self.tmux("display-message", "-p", "-t", "b", "#{pane_pid}").strip()

    def close(self):
        subprocess.run(["tmux", "-L", self.sock, "kill-server"], env=self.env,
                       capture_output=True)


def wait_for_file(path, want, seconds, what):
    """Waits until the file holds exactly want; stops the run after seconds."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            with open(path, "rb") as f:
                if f.read() == want:
                    return
        except FileNotFoundError:
            pass
        if time.monotonic() > deadline:
            raise SystemExit("%s: the saved file never held what was typed" % what)
        time.sleep(0.002)
