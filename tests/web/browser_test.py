#!/usr/bin/python3
"""The web build in a real browser: Debian's chromium, headless, driven through
chromium-driver, at a phone's size (540 x 960 CSS pixels, device pixel ratio 2, touch).

usage: browser_test.py BUILD_WEB_DIR DESKTOP_BLOBFALL

Checks the first screen against the desktop build's screenshot of the same seeded frame, a
touch on the tutorial's button, seeded autoplay runs that repeat, progress kept across a
reload and a closed tab, a damaged store kept aside, a second tab refused, and no console
error anywhere. Each check starts from a fresh browser profile.
"""
import base64
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

BUILD = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else "build-web"
DESKTOP = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else "build/blobfall"
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WIDTH, HEIGHT, RATIO = 540, 960, 2
FIXED_DT = "0.0166667"
# Console lines a healthy run may show: chromium's own notes on software drawing and sound.
HARMLESS = ("WebGL", "GL Driver", "AudioContext was not allowed", "ScriptProcessorNode")


def chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        for folder in os.environ.get("PATH", "").split(os.pathsep):
            path = os.path.join(folder, name)
            if os.access(path, os.X_OK):
                return path
    raise RuntimeError("no chromium on PATH")


class Browser:
    """One fresh profile; pages in it share the origin's IndexedDB."""

    def __init__(self, address):
        self.address = address
        self.profile = tempfile.TemporaryDirectory()
        options = webdriver.ChromeOptions()
        options.binary_location = chromium()
        for flag in ("--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     f"--user-data-dir={self.profile.name}", f"--window-size={WIDTH},{HEIGHT}"):
            options.add_argument(flag)
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.console = []
        self.phone()

    def phone(self):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": RATIO, "mobile": True})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        # Unhandled rejections reach the console as errors too.
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source":
            "window.addEventListener('unhandledrejection', e => console.error('unhandled rejection: ' + e.reason));"})

    def open(self, query=""):
        self.driver.get(self.address + query)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait(self, script, seconds, what):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            value = self.js(script)
            if value:
                return value
            time.sleep(0.2)
        raise AssertionError(f"{what} did not come within {seconds} s")

    def summary(self, seconds=240):
        return self.wait("return window.blobfallSummary && window.blobfallSummary()", seconds, "the summary")

    def running(self, seconds=30):
        self.wait("return window.blobfallFirstFrameAt !== undefined", seconds, "the first frame")

    def frames(self, count, seconds=60):
        """Waits until the game has run `count` more frames."""
        target = self.js("return window.blobfallFrames()") + count
        self.wait(f"return window.blobfallFrames() >= {target}", seconds, f"{count} frames")

    def saved(self):
        self.driver.set_script_timeout(30)
        return self.driver.execute_async_script("window.blobfallSaved().then(arguments[arguments.length - 1]);")

    def data_files(self):
        return self.js("return FS.readdir('/data')")

    def screenshot(self):
        return self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"]

    def touch(self, kind, points):
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]})

    def tap(self, x, y):
        self.touch("touchStart", [(x, y)])
        self.touch("touchEnd", [])

    def errors(self):
        self.console += self.driver.get_log("browser")
        return [line["message"] for line in self.console
                if line["level"] == "SEVERE" and not any(h in line["message"] for h in HARMLESS)]

    def close(self):
        problems = self.errors()
        self.driver.quit()
        self.profile.cleanup()
        return problems


def mean_difference(browser, first, second):
    """Mean absolute difference per channel (0 to 255) of two PNGs at 540 x 960, worked
    out by the browser itself, which decodes and scales them."""
    browser.driver.set_script_timeout(30)
    return browser.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const load = (data) => new Promise((resolve) => { const i = new Image(); i.onload = () => resolve(i); i.src = 'data:image/png;base64,' + data; });
        Promise.all([load(arguments[0]), load(arguments[1])]).then(([a, b]) => {
          const pixels = (image) => { const c = document.createElement('canvas'); c.width = 540; c.height = 960;
            const g = c.getContext('2d'); g.imageSmoothingQuality = 'high'; g.drawImage(image, 0, 0, 540, 960);
            return g.getImageData(0, 0, 540, 960).data; };
          const p = pixels(a), q = pixels(b);
          let sum = 0, n = 0;
          for (let i = 0; i < p.length; i += 4) { for (let k = 0; k < 3; ++k) sum += Math.abs(p[i + k] - q[i + k]); n += 3; }
          done(sum / n);
        });""", first, second)


def without_timing(summary):
    return {k: v for k, v in summary.items() if k not in ("wall_seconds",)}


class BrowserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = subprocess.Popen([sys.executable, os.path.join(ROOT, "web", "serve.py"), BUILD, "--port", "0"],
                                      stdout=subprocess.PIPE, text=True)
        cls.address = cls.server.stdout.readline().split()[-1]

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait()

    def setUp(self):
        self.browser = Browser(self.address)

    def tearDown(self):
        self.assertEqual(self.browser.close(), [], "console errors")

    def test_first_screen_matches_the_desktop_and_a_touch_closes_the_tutorial(self):
        frames = 90
        with tempfile.TemporaryDirectory() as folder:
            picture = os.path.join(folder, "desktop.png")
            subprocess.run([DESKTOP, "--headless", "--seed", "7", "--frames", str(frames), "--fixed-dt", FIXED_DT,
                            "--window", f"{WIDTH}x{HEIGHT}", "--data-dir", os.path.join(folder, "data"),
                            "--screenshot", picture], check=True, capture_output=True)
            with open(picture, "rb") as file:
                desktop = base64.b64encode(file.read()).decode()
        b = self.browser
        b.open(f"?seed=7&frames={frames}&fixeddt={FIXED_DT}")
        b.summary(60)
        tutorial = b.screenshot()
        self.assertLessEqual(mean_difference(b, tutorial, desktop), 8.0)

        # A live page: the tutorial's button ("Got it!", near the bottom) takes a finger.
        b.open("")
        b.running()
        b.frames(frames)
        before = b.screenshot()
        self.assertLessEqual(mean_difference(b, before, desktop), 8.0, "the tutorial comes first")
        b.tap(WIDTH / 2, HEIGHT * 0.845)
        b.frames(90)
        self.assertGreater(mean_difference(b, b.screenshot(), before), 8.0, "the touch closed the tutorial")

    def test_seeded_autoplay_repeats_and_its_progress_survives_reloads_and_closed_tabs(self):
        query = f"?autoplay=1&seed=3&fixeddt={FIXED_DT}&levels=2"
        b = self.browser
        b.open(query)
        first = b.summary()
        self.assertEqual(first["levels_played"], 2, first)
        self.assertEqual(first["exit_code"], 0, first)
        self.assertTrue(b.saved())

        # The same run in a fresh profile gives the same summary.
        other = Browser(self.address)
        try:
            other.open(query)
            self.assertEqual(without_timing(other.summary()), without_timing(first))
        finally:
            self.assertEqual(other.close(), [])

        # Reloaded, and then in a new tab after the old one was closed: the progress is there.
        progress = ("currlv", "coins", "owned", "worn")
        for reopen in ("reload", "new tab"):
            if reopen == "new tab":
                old = b.driver.current_window_handle
                b.driver.switch_to.new_window("tab")
                new = b.driver.current_window_handle
                b.driver.switch_to.window(old)
                b.driver.close()
                b.driver.switch_to.window(new)
                b.phone()
            b.open("?frames=30")
            kept = b.summary(60)
            self.assertEqual({k: kept.get(k) for k in progress}, {k: first.get(k) for k in progress}, reopen)

    def test_a_damaged_store_in_indexeddb_is_kept_aside(self):
        b = self.browser
        b.open("?frames=30")
        b.summary(60)
        self.assertTrue(b.saved())
        b.driver.set_script_timeout(30)
        damaged = b.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const open = indexedDB.open('/data');
            open.onsuccess = () => {
              const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
              const get = store.get('/data/prefs.sqlite3');
              get.onsuccess = () => {
                const entry = get.result;
                entry.contents = new TextEncoder().encode('not a database '.repeat(300));
                store.put(entry, '/data/prefs.sqlite3').onsuccess = () => done(true);
              };
              get.onerror = () => done(false);
            };
            open.onerror = () => done(false);""")
        self.assertTrue(damaged)
        b.open("?frames=30")
        b.summary(60)
        files = b.data_files()
        self.assertTrue(any(name.startswith("prefs.sqlite3.damaged-") for name in files), files)
        self.assertIn("prefs.sqlite3", files)

    def test_a_second_tab_says_the_game_is_open_elsewhere(self):
        b = self.browser
        b.open("")
        b.running()
        first = b.driver.current_window_handle
        b.driver.switch_to.new_window("tab")
        b.phone()
        b.open("")
        text = b.wait("const m = document.getElementById('message'); return !m.hidden && m.textContent", 20,
                      "the message")
        self.assertIn("already open", text)
        self.assertIsNone(b.js("return window.blobfallFirstFrameAt === undefined ? null : 1"))
        b.driver.switch_to.window(first)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
