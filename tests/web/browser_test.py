#!/usr/bin/python3
"""The web build in a real browser: Debian's chromium, headless, driven through
chromium-driver, at a phone's size (540 x 960 CSS pixels, device pixel ratio 2, touch).

usage: browser_test.py BUILD_WEB_DIR DESKTOP_BLOBFALL

Checks the first screen against the desktop build's screenshot of the same seeded frame, a
touch on the tutorial's button, fingers dragging blobs into their goals, the back key, seeded
autoplay runs that repeat, progress kept across a reload and a closed tab, a purchase saved
before the game says so, a tab closed while it saves, a damaged store kept aside, a second
tab refused, the page's messages when the browser lacks WebAssembly or IndexedDB, the canvas
following a resize, and no console error anywhere. Each check starts from a fresh browser
profile. The game's page hook `blobfallProbe()` tells where blobs, goals and controls are.
"""
import base64
import json
import os
import sqlite3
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

    def probe(self):
        return self.js("return window.blobfallProbe()")

    def press(self, name, seconds=30):
        """Taps the control `name` ("Parent/Name") once the game shows it."""
        try:
            self.wait(f"const p = window.blobfallProbe(); return p && p.buttons[{json.dumps(name)}]", seconds, name)
        except AssertionError as error:
            raise AssertionError(f"{error}; the controls shown: {sorted((self.probe() or {}).get('buttons', {}))}")
        at = self.probe()["buttons"][name]
        self.tap(at["x"], at["y"])
        self.frames(2)

    def drag(self, paths, steps=20):
        """Fingers along straight lines, one (from, to) pair a finger, moving together a few
        frames a step, then lifted."""
        def at(t):
            return [(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t) for a, b in paths]
        self.touch("touchStart", at(0))
        for step in range(1, steps + 1):
            self.touch("touchMove", at(step / steps))
            self.frames(2)
        self.frames(10)
        self.touch("touchEnd", [])

    def key(self, key, code):
        for kind in ("keyDown", "keyUp"):
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent",
                                        {"type": kind, "key": key, "code": code, "windowsVirtualKeyCode": code_of[key]})

    def new_tab_closing_this_one(self):
        old = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        new = self.driver.current_window_handle
        self.driver.switch_to.window(old)
        self.driver.close()
        self.driver.switch_to.window(new)
        self.phone()

    def stored_files(self):
        """The data folder as IndexedDB holds it: each file's name and contents (base64)."""
        self.driver.set_script_timeout(30)
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const open = indexedDB.open('/data');
            open.onsuccess = () => {
              const all = open.result.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').openCursor();
              const files = {};
              all.onsuccess = () => {
                const cursor = all.result;
                if (!cursor) return done(files);
                const contents = cursor.value.contents;
                files[cursor.key] = contents ? btoa(String.fromCharCode(...new Uint8Array(contents))) : null;
                cursor.continue();
              };
            };""")

    def put_file(self, name, data):
        """Replaces the data folder's file `name` in IndexedDB (the page's copy of it)."""
        self.driver.set_script_timeout(30)
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const bytes = Uint8Array.from(atob(arguments[1]), (c) => c.charCodeAt(0));
            const open = indexedDB.open('/data');
            open.onsuccess = () => {
              const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
              const get = store.get('/data/' + arguments[0]);
              get.onsuccess = () => {
                const entry = get.result;
                entry.contents = bytes;
                entry.timestamp = new Date();
                store.put(entry, '/data/' + arguments[0]).onsuccess = () => done(true);
              };
              get.onerror = () => done(false);
            };
            open.onerror = () => done(false);""", name, base64.b64encode(data).decode())

    def errors(self):
        self.console += self.driver.get_log("browser")
        return [line["message"] for line in self.console
                if line["level"] == "SEVERE" and not any(h in line["message"] for h in HARMLESS)]

    def close(self):
        problems = self.errors()
        self.driver.quit()
        self.profile.cleanup()
        return problems


code_of = {"Escape": 27}


def store_with(values):
    """A preference store's database holding `values`, as the game writes one."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "prefs.sqlite3")
        db = sqlite3.connect(path)
        db.execute("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
        db.executemany("INSERT INTO preferences VALUES (?, ?)", values.items())
        db.commit()
        db.close()
        with open(path, "rb") as file:
            return file.read()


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
    # The frames a page runs include those its menus wait for IndexedDB to take a purchase or
    # a claim, which last as long as the browser takes: the rest of the run is the same.
    return {k: v for k, v in summary.items() if k not in ("wall_seconds", "frames")}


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
                b.new_tab_closing_this_one()
            b.open("?frames=30")
            kept = b.summary(60)
            self.assertEqual({k: kept.get(k) for k in progress}, {k: first.get(k) for k in progress}, reopen)

    def test_a_finger_carries_a_blob_into_its_goal_two_fingers_count_as_two_and_the_back_key_pauses(self):
        b = self.browser
        b.open("?scene=1&seed=3")
        b.running()
        b.frames(60)

        def route(blob, goals):
            goal = next(g for g in goals if g["type"] == blob["type"])
            return (blob["x"], blob["y"]), (goal["dropX"], goal["dropY"])

        # One finger: a path from the blob to above the goal of its colour, then let go.
        seen = b.probe()
        b.drag([route(seen["blobs"][0], seen["goals"])])
        b.frames(90)
        after = b.probe()
        self.assertEqual(after["deliveries"], 1, after)
        self.assertGreater(after["score"], seen["score"])

        # Two fingers at once reach the game as two, where they are, and no mouse besides
        # (the browser's mouse events made from a touch are not counted again).
        points = [(150, 300), (400, 450)]
        b.touch("touchStart", points)
        b.frames(2)
        held = lambda: sorted((round(f["x"]), round(f["y"])) for f in b.probe()["fingers"])
        self.assertEqual(held(), points)
        points = [(170, 320), (380, 430)]
        b.touch("touchMove", points)
        b.frames(2)
        self.assertEqual(held(), points)
        b.touch("touchEnd", [])
        b.frames(2)
        self.assertEqual(held(), [])
        after = b.probe()

        # Escape opens the pause menu; the browser's back key closes it again.
        self.assertFalse(after["paused"])
        b.key("Escape", "Escape")
        b.frames(5)
        self.assertTrue(b.probe()["paused"])
        b.driver.back()
        b.frames(5)
        self.assertFalse(b.probe()["paused"])

    def test_a_purchase_is_saved_before_the_game_says_so_and_a_closed_tab_keeps_a_whole_state(self):
        b = self.browser
        b.open("?frames=30")
        b.summary(60)
        self.assertTrue(b.saved())
        self.assertTrue(b.put_file("prefs.sqlite3", store_with({"TotalScore": 5000, "currlv": 12})))

        # Through the menu into the shop (its sandbox: no daily gift in the way); the tab is
        # closed the moment the game counts the purchase as saved.
        b.open("?scene=sandbox:shop")
        b.running()
        b.press("Card/TutorialDoneButton")
        b.press("MainScreen/ShopButton")
        b.press("NerdCard/Buy")
        b.wait("const p = window.blobfallProbe(); return p.saved && !p.buttons['NerdCard/Buy']", 30, "the purchase")
        b.new_tab_closing_this_one()
        b.open("?frames=30")
        kept = b.summary(60)
        self.assertEqual((kept["coins"], kept["owned"]), (3500, ["Nerd"]))

        # A tab closed while the next purchase is being copied to IndexedDB: the copy's first
        # write is made, the page says so to another window of the origin and then hangs for
        # 5 s, the copy unfinished, while it is closed from outside. IndexedDB holds the data
        # folder as it was before, file for file.
        b.open("?scene=sandbox:shop")
        b.running()
        b.press("Card/TutorialDoneButton")
        b.press("MainScreen/ShopButton")
        b.wait("const p = window.blobfallProbe(); return p.saved && p.buttons['PizzaCard/Buy']", 30, "the card")
        before = b.stored_files()
        # The onlooker is a window of its own, so that the shop's tab stays shown and plays.
        shop = b.driver.current_window_handle
        b.driver.switch_to.new_window("window")
        onlooker = b.driver.current_window_handle
        b.open("")  # the same origin; it finds the game open elsewhere and waits
        b.js("window.copying = false; new BroadcastChannel('copy').onmessage = () => { window.copying = true; };")
        b.driver.switch_to.window(shop)
        b.js("const put = IDBObjectStore.prototype.put;"
             "IDBObjectStore.prototype.put = function (...args) {"
             "  put.apply(this, args); new BroadcastChannel('copy').postMessage(1);"
             "  for (const end = performance.now() + 5000; performance.now() < end;) {} };")
        at = b.probe()["buttons"]["PizzaCard/Buy"]
        b.tap(at["x"], at["y"])
        b.driver.switch_to.window(onlooker)
        b.wait("return window.copying", 20, "the copy")
        targets = lambda: [t for t in b.driver.execute_cdp_cmd("Target.getTargets", {})["targetInfos"]
                           if t["type"] == "page"]
        hung = next(t for t in targets() if "sandbox:shop" in t["url"])
        b.driver.execute_cdp_cmd("Target.closeTarget", {"targetId": hung["targetId"]})
        self.assertEqual(b.stored_files(), before)

    def test_the_page_says_what_the_browser_lacks_a_muted_page_plays_and_the_canvas_follows_a_resize(self):
        b = self.browser
        message = "const m = document.getElementById('message'); return !m.hidden && m.textContent"
        for lack, script in (("WebAssembly", "delete window.WebAssembly;"),
                             ("IndexedDB", "Object.defineProperty(window, 'indexedDB', {get() { return undefined; }});")):
            added = b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": script})
            b.open("")
            self.assertIn(lack, b.wait(message, 20, f"the message without {lack}"))
            b.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": added["identifier"]})

        # Before any touch the browser keeps the sound off, and the game plays all the same.
        b.open("")
        b.running()
        b.frames(30)
        self.assertEqual(b.js("return Module.SDL2.audioContext.state"), "suspended")

        # Turned to landscape and back: the canvas fills the viewport, the field stays 9:16
        # and centred between the bars.
        for width, height in ((960, 540), (WIDTH, HEIGHT), (700, 900)):
            b.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                     {"width": width, "height": height, "deviceScaleFactor": RATIO, "mobile": True})
            b.frames(10)
            box = b.js("const r = document.getElementById('canvas').getBoundingClientRect(); return [r.width, r.height]")
            self.assertEqual(box, [width, height])
            field = b.probe()["field"]
            self.assertAlmostEqual(field["width"] / field["height"], 9 / 16, delta=0.01)
            self.assertAlmostEqual(field["height"], min(height, width * 16 / 9), delta=1.5)
            self.assertAlmostEqual(field["x"] * 2 + field["width"], width, delta=1.5)
        b.phone()

    def test_a_damaged_store_in_indexeddb_is_kept_aside(self):
        b = self.browser
        b.open("?frames=30")
        b.summary(60)
        self.assertTrue(b.saved())
        damaged = b.put_file("prefs.sqlite3", b"not a database " * 300)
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
