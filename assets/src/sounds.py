"""The two sound clips, synthesised: a soft blip for dialogue text and a rising jump."""

import subprocess
import wave

import numpy as np

RATE = 44100


def envelope(n, attack, release):
    """Raised-cosine fade in and fade out, so the clip starts and ends at silence."""
    env = np.ones(n)
    a, r = int(attack * RATE), int(release * RATE)
    env[:a] = 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, a))
    env[n - r:] = 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, r))
    return env


def tone(freq, seconds, harmonics):
    """A tone whose frequency follows freq (an array, Hz per sample) with given overtones."""
    n = int(seconds * RATE)
    phase = 2 * np.pi * np.cumsum(freq[:n] if np.ndim(freq) else np.full(n, freq)) / RATE
    return sum(amp * np.sin(k * phase) for k, amp in harmonics)


def talk():
    """A short, soft 'bip' that fits between restarts every sixth frame (0.1 s)."""
    seconds = 0.085
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    freq = 760 - 140 * t / seconds
    s = tone(freq, seconds, [(1, 1.0), (2, 0.18), (3, 0.06)])
    decay = np.exp(-t * 22)
    return 0.32 * s * decay * envelope(n, 0.004, 0.03)


def jump():
    """A springy rising chirp."""
    seconds = 0.2
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    x = t / seconds
    freq = 260 + 780 * x ** 1.4
    s = tone(freq, seconds, [(1, 1.0), (2, 0.3), (3, 0.22), (5, 0.08)])
    vibrato = 1 + 0.06 * np.sin(2 * np.pi * 30 * t)
    return 0.3 * s * vibrato * envelope(n, 0.006, 0.06) * (1 - 0.35 * x)


def write_ogg(samples, path, serial):
    """Stereo 16-bit at 44,100 Hz, encoded with oggenc under a fixed stream serial."""
    pcm = np.clip(np.round(samples * 32767), -32768, 32767).astype("<i2")
    stereo = np.repeat(pcm[:, None], 2, axis=1)
    wav = str(path) + ".wav"
    with wave.open(wav, "wb") as wf:
        wf.setnchannels(2)
        wf.setsampwidth(2)
        wf.setframerate(RATE)
        wf.writeframes(stereo.tobytes())
    subprocess.run(["oggenc", "-Q", "-q", "5", "-s", str(serial), "-o", str(path), wav],
                   check=True)
    subprocess.run(["rm", "-f", wav], check=True)
