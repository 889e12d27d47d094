# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The torvane-server package's own checks: its control fields and files, its systemd unit,
and the installed service serving a board on the loopback."""

import os
import re
import shlex
import signal
import subprocess
import tempfile
import urllib.request

SERVER_PROGRAM = "/usr/sbin/torvane-server"
UNIT = "/usr/lib/systemd/system/torvane-server.service"
DEFAULTS = "/etc/default/torvane-server"
# What systemd makes for the service (a DynamicUser='s state and cache live under private/,
# reached by a link), which a purge takes away.
SERVICE_STATE = ("/var/lib/private/torvane-server", "/var/lib/torvane-server",
                 "/var/cache/private/torvane-server", "/var/cache/torvane-server")
# A uid no account has, as systemd gives a DynamicUser= service one of its own.
DYNAMIC_UID = 61999


def server_files(cues):
    """Every file the package holds, with its mode."""
    files = {SERVER_PROGRAM: "-rwxr-xr-x", UNIT: "-rw-r--r--", DEFAULTS: "-rw-------",
             "/usr/share/man/man8/torvane-server.8.gz": "-rw-r--r--",
             "/usr/share/doc/torvane-server/copyright": "-rw-r--r--",
             "/usr/share/doc/torvane-server/changelog.Debian.gz": "-rw-r--r--"}
    files.update({f"/usr/share/torvane-server/{cue}.wav": "-rw-r--r--" for cue in cues})
    return files


def check_server_fields(deb, version, arch, field_of):
    field = lambda name: field_of(deb, name)  # noqa: E731
    assert os.path.basename(deb) == f"torvane-server_{version}-1_{arch}.deb", deb
    assert field("Package") == "torvane-server"
    assert field("Source") == "torvane"
    assert field("Version") == f"{version}-1"
    depends = [d.strip() for d in field("Depends").split(",")]
    for lib in ("libc6", "libqt6core6", "libqt6gui6", "libqt6sql6", "libsqlite3-0",
                "libqt6sql6-sqlite"):
        assert any(d.startswith(lib + " ") or d == lib for d in depends), (lib, depends)
    # A server has no windows, no sound device and no desktop.
    for lib in ("libqt6widgets6", "libsdl2-2.0-0", "libqt6dbus6"):
        assert not any(d.startswith(lib) for d in depends), (lib, depends)
    assert "fonts-wqy-microhei | fonts-noto-cjk" in depends, depends
    assert "libqt6sql6-psql" in field("Suggests"), field("Suggests")
    assert field("Description").startswith("online leaderboard for Torvane, as a service\n")
    control = subprocess.run(["dpkg-deb", "--info", deb, "conffiles"], check=True,
                             capture_output=True, text=True).stdout
    assert control.split() == [DEFAULTS], control


def check_unit(unit, man_pages):
    """`systemd-analyze verify` finds nothing to say (its Documentation= page is looked up
    only where dpkg installs manual pages), and the unit keeps the hardening it promises;
    returns `systemd-analyze security`'s exposure score."""
    verify = subprocess.run(["systemd-analyze", "verify", f"--man={'yes' if man_pages else 'no'}",
                             unit], capture_output=True, text=True, timeout=120)
    assert verify.returncode == 0 and not verify.stderr.strip() and not verify.stdout.strip(), (
        verify.stdout + verify.stderr)
    text = open(unit).read()
    for setting in ("DynamicUser=yes", "StateDirectory=torvane-server", "ProtectSystem=strict",
                    "PrivateTmp=yes", "NoNewPrivileges=yes",
                    "RestrictAddressFamilies=AF_INET AF_INET6 AF_UNIX",
                    "SystemCallFilter=@system-service", f"EnvironmentFile=-{DEFAULTS}"):
        assert re.search(rf"^{re.escape(setting)}$", text, re.M), setting
    security = subprocess.run(["systemd-analyze", "security", "--offline=yes", unit],
                              capture_output=True, text=True, timeout=120)
    score = re.search(r"Overall exposure level for \S+: (\d+\.\d+) (\w+)", security.stdout)
    assert score, security.stdout + security.stderr
    print(f"systemd-analyze security: {score.group(1)} {score.group(2)}")
    return float(score.group(1))


def make_service_state():
    """The state and cache folders as systemd makes them when the service first starts."""
    for kind in ("lib", "cache"):
        os.makedirs(f"/var/{kind}/private", mode=0o700, exist_ok=True)
        os.mkdir(f"/var/{kind}/private/torvane-server", 0o700)
        os.chown(f"/var/{kind}/private/torvane-server", DYNAMIC_UID, DYNAMIC_UID)
        os.symlink("private/torvane-server", f"/var/{kind}/torvane-server")


def unit_setting(text, name):
    return [m.group(1).strip() for m in re.finditer(rf"^{name}=(.*)$", text, re.M)]


def service_command(state_root, cache_root):
    """The installed unit's command as systemd would run it: its specifiers filled in (the
    state and cache folders under the given roots) and TORVANE_SERVER_OPTIONS from the
    settings file split on blanks."""
    text = open(UNIT).read()
    (exec_start,) = unit_setting(text, "ExecStart")
    options = subprocess.run(
        ["sh", "-c", f'. {DEFAULTS} && printf %s "$TORVANE_SERVER_OPTIONS"'],
        check=True, capture_output=True, text=True).stdout
    command = []
    for word in shlex.split(exec_start):
        if word == "$TORVANE_SERVER_OPTIONS":
            command += options.split()
        else:
            command.append(word.replace("%S", state_root).replace("%C", cache_root))
    environment = {"PATH": "/usr/bin:/bin"}
    for setting in unit_setting(text, "Environment"):
        name, value = setting.split("=", 1)
        environment[name] = value.replace("%S", state_root).replace("%C", cache_root)
    return command, environment


def syscall_group(name):
    """The system calls of a systemd group, its inner groups' included."""
    out = subprocess.run(["systemd-analyze", "syscall-filter", name], check=True,
                         capture_output=True, text=True, timeout=60).stdout
    calls = set()
    for line in out.splitlines()[1:]:
        word = line.strip()
        if word.startswith("@"):
            calls |= syscall_group(word)
        elif word and not word.startswith("#"):
            calls.add(word)
    return calls


def filter_of_unit():
    """The system calls the installed unit's SystemCallFilter= lets through."""
    allowed, denied = None, set()
    for setting in unit_setting(open(UNIT).read(), "SystemCallFilter"):
        deny = setting.startswith("~")
        calls = set()
        for word in setting.removeprefix("~").split():
            calls |= syscall_group(word) if word.startswith("@") else {word}
        if deny:
            denied |= calls
        else:
            allowed = calls if allowed is None else allowed | calls
    assert allowed, "the unit lets every system call through"
    return allowed - denied


def calls_in_trace(trace):
    """The names of the system calls in strace's output."""
    return {m.group(1) for m in re.finditer(r"^\d+ +([a-z0-9_]+)\(", open(trace).read(), re.M)}


def fetch(url):
    with urllib.request.urlopen(url, timeout=30) as response:
        return response.status, response.read().decode()


def serve_installed_board(scratch, wait_until):
    """The installed service serves a board on the loopback. systemd does not run this
    machine, so the test starts the installed program as the unit would: its command line
    from the unit with the settings file's options, as an unknown user (DynamicUser=), with
    only its own state and cache folders (StateDirectory=, CacheDirectory=) and umask 077.
    The settings are edited as an administrator would: a free port, and a trusted proxy.
    Each system call it makes on the way, traced, is one the unit's filter lets through."""
    with open(DEFAULTS) as f:
        settings = f.read()
    assert re.search(r'^TORVANE_SERVER_OPTIONS="--listen 127\.0\.0\.1:8466"$', settings, re.M)
    with open(DEFAULTS, "w") as f:
        f.write(settings.replace('"--listen 127.0.0.1:8466"',
                                 '"--listen 127.0.0.1:0 --trusted-proxy 127.0.0.1"'))
    roots = []
    for kind in ("state", "cache"):
        root = tempfile.mkdtemp(prefix=f"torvane-server-{kind}-", dir=scratch)
        os.chmod(root, 0o755)
        folder = os.path.join(root, "torvane-server")
        os.mkdir(folder, 0o700)
        os.chown(folder, DYNAMIC_UID, DYNAMIC_UID)
        roots.append(root)
    command, environment = service_command(*roots)
    assert command[0] == SERVER_PROGRAM, command
    assert command[command.index("--listen") + 1] == "127.0.0.1:0", command
    log_path = os.path.join(scratch, "server.log")
    trace = os.path.join(roots[1], "torvane-server", "calls.trace")
    with open(log_path, "w") as log:
        tracer = subprocess.Popen(["strace", "-f", "-qq", "-o", trace, *command],
                                  env=environment, stdout=log, stderr=log, cwd="/",
                                  user=DYNAMIC_UID, group=DYNAMIC_UID, extra_groups=[],
                                  umask=0o077)
    server = None
    try:
        port = []

        def serving():
            found = re.search(r"serving http://127\.0\.0\.1:(\d+)/", open(log_path).read())
            if found:
                port.append(int(found.group(1)))
            assert tracer.poll() is None, open(log_path).read()
            return bool(found)

        wait_until(serving, 60, what="the installed server to listen")
        (server,) = open(f"/proc/{tracer.pid}/task/{tracer.pid}/children").read().split()
        base = f"http://127.0.0.1:{port[0]}"
        status, body = fetch(base + "/healthz")
        assert status == 200, (status, body)
        status, page = fetch(base + "/")
        assert status == 200 and "<html" in page.lower(), (status, page[:300])
        database = os.path.join(roots[0], "torvane-server", "leaderboard.sqlite")
        assert os.path.isfile(database), os.listdir(os.path.dirname(database))
        assert os.stat(database).st_uid == DYNAMIC_UID
        assert os.stat(database).st_mode & 0o077 == 0, oct(os.stat(database).st_mode)
    finally:
        # strace ends with the server, and with its exit status.
        os.kill(int(server) if server else tracer.pid, signal.SIGTERM)
        code = tracer.wait(60)
    assert code == 0, open(log_path).read()
    assert "stopped" in open(log_path).read()
    refused = calls_in_trace(trace) - filter_of_unit()
    assert not refused, f"the unit's filter refuses {sorted(refused)}"
