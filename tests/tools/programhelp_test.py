#!/usr/bin/env python3
"""Every program of the suite asked for --help answers with its options and exits 0, in an empty
home, without a screen, and leaves that home (and the folder it runs in) as empty as it found it."""
import os
import subprocess
import sys
import tempfile


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(d, f), folder) for d, _, fs in os.walk(folder) for f in fs) + \
        sorted(os.path.relpath(os.path.join(d, s), folder) for d, ss, _ in os.walk(folder) for s in ss)


def main(programs):
    faults = []
    for program in map(os.path.abspath, programs):
        name = os.path.basename(program)
        with tempfile.TemporaryDirectory() as home:
            env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "LANG": "C.UTF-8",
                   "XDG_RUNTIME_DIR": os.path.join(home, "run")}
            os.mkdir(env["XDG_RUNTIME_DIR"], 0o700)
            done = subprocess.run([program, "--help"], cwd=home, env=env, capture_output=True, text=True, timeout=60)
            if done.returncode != 0:
                faults.append(f"{name} --help ended with {done.returncode}: {done.stderr.strip()}")
            if "--help" not in done.stdout or "Usage" not in done.stdout:
                faults.append(f"{name} --help gave no options: {done.stdout!r}")
            left = [f for f in files_under(home) if f != "run"]
            if left:
                faults.append(f"{name} --help wrote {left}")
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
