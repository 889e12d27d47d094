# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The sound cues, for real: an explosion is heard through a sound server that the test
runs itself, from a stream the desktop's mixer can name, and without any sound server the
game plays on in silence."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

from harness.autoplay import confirm_end_of_game, message_boxes, play_until_scored, playing
from harness.pixels import Shot, grab_board
from harness.sources import APP_ID, string
from harness.status_text import Change, read_status
from harness.waits import wait_frames, wait_until
from harness.xserver import artifacts_dir, end_process, run

ART = artifacts_dir("sound")

SINK = "e2e"
RATE, CHANNELS, FRAME_BYTES = 44100, 2, 4
CRASH_SIGNS = ("segmentation fault", "core dumped", "aborted", "terminate called",
               "sanitizer", "fatal", "assert")


class PulseServer:
    """A private PulseAudio daemon with a single null sink; what the game plays there is
    recorded from the sink's monitor."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="torvane-pulse-")
        home, runtime = os.path.join(self.dir, "home"), os.path.join(self.dir, "runtime")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        self.address = "unix:" + os.path.join(self.dir, "native")
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home,
                    "XDG_RUNTIME_DIR": runtime, "PULSE_SERVER": self.address}
        self.recorders = []
        self.log = os.path.join(self.dir, "pulse.log")
        self.log_file = open(self.log, "wb")
        self.proc = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--system=no",
             "--disallow-exit", "-L", f"module-null-sink sink_name={SINK}",
             "-L", f"module-native-protocol-unix socket={self.address[5:]} auth-anonymous=1"],
            env=self.env, stdout=self.log_file, stderr=subprocess.STDOUT)
        try:
            wait_until(self._answers, 30, interval=0.2, what="the sound server")
        except Exception:
            self.stop()
            raise

    def _answers(self):
        if self.proc.poll() is not None:
            raise AssertionError("the sound server ended: " + open(self.log).read())
        return subprocess.run(["pactl", "info"], env=self.env, capture_output=True,
                              timeout=30).returncode == 0

    def record(self, path):
        """Starts recording the sink as raw 16-bit stereo into `path`; returns once
        samples arrive."""
        proc = subprocess.Popen(
            ["parecord", "--raw", f"--device={SINK}.monitor", "--format=s16le",
             f"--rate={RATE}", f"--channels={CHANNELS}", path],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.recorders.append(proc)
        wait_until(lambda: os.path.exists(path) and os.path.getsize(path) > 0, 30,
                   what="the recording to start")
        return proc

    def stop(self):
        for proc in self.recorders:
            end_process(proc, sig=signal.SIGINT)
        end_process(self.proc)
        self.log_file.close()
        shutil.rmtree(self.dir, ignore_errors=True)


def stream_properties(pulse):
    """The properties of every stream playing into the sound server, as the desktop's
    mixer reads them."""
    out = subprocess.run(["pactl", "list", "sink-inputs"], env=pulse.env, capture_output=True,
                         text=True, timeout=30, check=True).stdout
    streams = []
    for line in out.splitlines():
        if line.startswith("Sink Input #"):
            streams.append({})
        elif streams and (prop := re.fullmatch(r'\s+([\w.-]+) = "(.*)"', line)):
            streams[-1][prop.group(1)] = prop.group(2)
    return streams


def loudness(raw, start=0, end=None):
    """sox's maximum and RMS amplitude (0 to 1) of a stretch of the raw recording."""
    with open(raw, "rb") as f:
        f.seek(start)
        data = f.read() if end is None else f.read(end - start)
    if not data:
        return 0.0, 0.0
    out = subprocess.run(["sox", "-t", "raw", "-r", str(RATE), "-e", "signed-integer",
                          "-b", "16", "-c", str(CHANNELS), "-", "-n", "stat"],
                         input=data, capture_output=True, timeout=60, check=True).stderr
    stats = {}
    for line in out.decode().splitlines():
        if ":" in line:
            name, value = line.rsplit(":", 1)
            stats[name.strip()] = value.strip()
    return float(stats["Maximum amplitude"]), float(stats["RMS     amplitude"])


def wave_peak(path):
    out = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, timeout=60,
                         check=True).stderr.decode()
    return float(out.split("Maximum amplitude:")[1].split()[0])


def assert_no_crash(game):
    log = open(game.log, errors="replace").read().lower()
    for sign in CRASH_SIGNS:
        assert sign not in log, f"the game's log shows '{sign}':\n{log[-3000:]}"


def test_an_explosion_is_heard(xvfb):
    pulse = PulseServer()
    try:
        with playing(xvfb, "heard", ART, copy_waves=False,
                     env={"PULSE_SERVER": pulse.address}) as game:
            # Only the explosion's wave lies beside the program, so any sound is its.
            wave = os.path.join(os.path.dirname(os.environ["TORVANE_BIN"]), "explo.wav")
            assert os.path.exists(wave), f"{wave} is missing"
            shutil.copy2(wave, game.dir)
            raw = os.path.join(pulse.dir, "sink.raw")
            recorder = pulse.record(raw)
            game.start()
            _, status = read_status(game)
            # Frames played with the sound open and nothing exploded yet.
            wait_frames(game, 20, what="frames before any explosion")
            quiet_end = os.path.getsize(raw) // FRAME_BYTES * FRAME_BYTES
            peak, _ = loudness(raw, 0, quiet_end)
            assert peak < 0.01, f"sound before any explosion (peak {peak})"

            play_until_scored(game, status, art=ART, name="heard-score")
            cue_peak = wave_peak(wave)
            # The cue reaches the recording some time after the explosion shows.
            try:
                wait_until(lambda: loudness(raw, quiet_end)[0] >= cue_peak / 4, 30,
                           interval=0.5, what="the explosion in the recording")
            except AssertionError:
                pass  # judged below, with the figures
            assert game.alive()
            # The desktop's mixer finds the game's stream by its name and icon, and treats
            # it as a game's.
            streams = stream_properties(pulse)
            assert len(streams) == 1, streams
            name = string("kSoundStreamName")
            for key, value in (("application.name", name), ("media.name", name),
                               ("media.role", "game"),
                               ("application.icon_name", APP_ID)):
                assert streams[0].get(key) == value, (key, streams[0])
            recorder.send_signal(signal.SIGINT)
            recorder.wait(30)
            subprocess.run(["sox", "-t", "raw", "-r", str(RATE), "-e", "signed-integer",
                            "-b", "16", "-c", str(CHANNELS), raw,
                            os.path.join(ART, "explosion.wav")], check=False, timeout=60)
            peak, rms = loudness(raw, quiet_end)
            print(f"  recorded peak {peak}, RMS {rms}", flush=True)
            seconds = (os.path.getsize(raw) - quiet_end) / (RATE * FRAME_BYTES)
            # The monitor of a null sink is pure silence unless something plays; a cue cut
            # short by the next one may miss its loudest samples.
            assert peak >= cue_peak / 4 and rms > 0.0005, (
                f"the explosion was not heard: peak {peak} (the cue's own {cue_peak}), "
                f"RMS {rms} over {seconds:.1f} s")
            assert_no_crash(game)
    finally:
        pulse.stop()


def test_without_a_sound_server_the_game_plays_on_silently(xvfb):
    # xserver.Game points PULSE_SERVER at a socket that does not exist.
    with playing(xvfb, "silent", ART) as game:
        game.start()
        _, status = read_status(game)
        strength = Change(status, 2)
        wait_until(lambda: strength.update(grab_board(game)) or message_boxes(game), 120,
                   interval=0.2, what="a bomb to strike the ship")
        if message_boxes(game):
            # Bombs came thick and fast: the game has ended already.
            confirm_end_of_game(game, status)
        play_until_scored(game, status, art=ART, name="silent-score")

        # Both cues were asked for and nothing came of them: the game plays on, alone. Any
        # message on the way must be the end of the game, with strength 0.
        def moving():
            if message_boxes(game):
                confirm_end_of_game(game, status)
            a = grab_board(game)
            time.sleep(0.3)
            return grab_board(game).rgb != a.rgb
        wait_until(moving, 60, interval=0.1, what="the board to move on")
        assert game.alive(), "the game ended"
        Shot(xvfb, os.path.join(ART, "silent-play.png"))
        assert_no_crash(game)
        log = open(game.log, errors="replace").read()
        noise = [line for line in log.splitlines()
                 if any(w in line.lower() for w in ("alsa", "sdl", "pulse", "audio", "sound"))]
        assert not noise, "the failing sound service was reported:\n" + "\n".join(noise[:10])


if __name__ == "__main__":
    run([
        test_an_explosion_is_heard,
        test_without_a_sound_server_the_game_plays_on_silently,
    ])
