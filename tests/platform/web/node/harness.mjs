// Shared by the web edition's tests and benchmarks: the site served on
// 127.0.0.1, Debian's Chromium or Firefox ESR through puppeteer-core, the
// game's page in it, and the headless edition for what the page must show.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before } from "node:test";

import puppeteer from "puppeteer-core";

export const site = process.env.ORVAK_WEB_SITE;
export const headlessProgram = process.env.ORVAK_HEADLESS;
export const kViewport = { width: 1280, height: 960 };
// A phone held upright: a touch screen and no keyboard but its soft one.
export const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".css": "text/css",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// A static server for `folder` on a free port of 127.0.0.1. Each request
// it answers is in its `requests` (the path, and the query string).
export async function serve(folder = site) {
  if (!folder || !fs.existsSync(path.join(folder, "index.html"))) {
    throw new Error(`no site at '${folder}': build the web preset first`);
  }
  const requests = [];
  const server = http.createServer((request, response) => {
    requests.push(request.url);
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(folder, name === "/" ? "index.html" : path.normalize(name));
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "content-type": kTypes[path.extname(file)] ?? "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    folder,
    requests,
    // Stopped at once, kept-alive connections too, as a server that goes away.
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

// The engine the tests drive: Debian's Chromium, or its Firefox ESR when
// ORVAK_BROWSER=firefox (through WebDriver BiDi). Each runs headless in a
// fresh profile with nothing of its own going to the network.
export const engine = process.env.ORVAK_BROWSER || "chromium";
if (!["chromium", "firefox"].includes(engine)) {
  throw new Error(`ORVAK_BROWSER is '${engine}': chromium or firefox`);
}
export const isFirefox = engine === "firefox";

// A test's options that skip it in Firefox, with the reason printed: for
// a case that needs what only Chromium's DevTools protocol does.
export function chromiumOnly(reason) {
  return isFirefox ? { skip: `needs Chromium: ${reason}` } : {};
}

// Firefox's background connections, all off: updates, telemetry and
// studies, the captive portal and connectivity checks, safe browsing's
// lists, remote settings and blocklists, push, DNS over HTTPS, OCSP,
// prefetching and geolocation.
const kOfflinePrefs = {
  "app.update.auto": false,
  "app.update.enabled": false,
  "app.update.staging.enabled": false,
  "app.normandy.enabled": false,
  "app.shield.optoutstudies.enabled": false,
  "browser.discovery.enabled": false,
  "browser.newtabpage.activity-stream.feeds.section.topstories": false,
  "browser.newtabpage.activity-stream.feeds.telemetry": false,
  "browser.newtabpage.activity-stream.telemetry": false,
  "browser.ping-centre.telemetry": false,
  "browser.region.network.url": "",
  "browser.region.update.enabled": false,
  "browser.safebrowsing.provider.google.updateURL": "",
  "browser.safebrowsing.provider.google4.updateURL": "",
  "browser.safebrowsing.provider.mozilla.updateURL": "",
  "browser.safebrowsing.update.enabled": false,
  "browser.search.geoip.url": "",
  "browser.topsites.contile.enabled": false,
  "datareporting.healthreport.uploadEnabled": false,
  "datareporting.policy.dataSubmissionEnabled": false,
  "dom.push.connection.enabled": false,
  "dom.push.serverURL": "",
  "extensions.blocklist.enabled": false,
  "extensions.getAddons.cache.enabled": false,
  "extensions.systemAddon.update.enabled": false,
  "extensions.systemAddon.update.url": "",
  "geo.provider.network.url": "",
  "media.gmp-manager.url": "",
  "messaging-system.rsexperimentloader.enabled": false,
  "network.captive-portal-service.enabled": false,
  "network.connectivity-service.enabled": false,
  "network.dns.disablePrefetch": true,
  "network.predictor.enabled": false,
  "network.prefetch-next": false,
  "network.trr.mode": 5,
  "security.OCSP.enabled": 0,
  "security.remote_settings.crlite_filters.enabled": false,
  "security.remote_settings.intermediates.enabled": false,
  "services.settings.server": "data:,#remote-settings-off/v1",
  "toolkit.telemetry.archive.enabled": false,
  "toolkit.telemetry.enabled": false,
  "toolkit.telemetry.server": "",
  "toolkit.telemetry.unified": false,
  "toolkit.telemetry.updatePing.enabled": false,
};

// Firefox saves a download in `folder` without asking.
function downloadPrefs(folder) {
  return {
    "browser.download.dir": folder,
    "browser.download.folderList": 2,
    "browser.download.useDownloadDir": true,
    "browser.download.always_ask_before_handling_new_types": false,
    "browser.download.alwaysOpenPanel": false,
    "browser.download.start_downloads_in_tmp_dir": false,
    "browser.helperApps.neverAsk.saveToDisk": "image/png",
  };
}

// With no sound device Firefox's audio context never starts; its mock
// device runs the audio graph as Chromium's headless fake one does.
const kMockAudioPrefs = { "media.cubeb.force_mock_context": true };

// The browser, headless; what the pages download goes to its own folder,
// `browser.downloads`, each file under a name of its own. `prefers` sets
// what the pages find the player prefers: { reducedMotion: true,
// moreContrast: true }. With `headless` false it opens its window on the
// display in DISPLAY, `args` added to Chromium's command line.
export async function openBrowser({ prefers = {}, headless = true, args: extraArgs = [] } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `orvak-${engine}-`));
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "orvak-downloads-"));
  let browser;
  if (isFirefox) {
    browser = await puppeteer.launch({
      browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless,
      defaultViewport: headless ? undefined : null,
      userDataDir: profile,
      // A release build heeds no other remote settings server without it.
      env: { ...process.env, MOZ_REMOTE_SETTINGS_DEVTOOLS: "1" },
      extraPrefsFirefox: {
        ...kOfflinePrefs, ...kMockAudioPrefs, ...downloadPrefs(downloads),
        ...(prefers.reducedMotion ? { "ui.prefersReducedMotion": 1 } : {}),
        ...(prefers.moreContrast ? { "ui.useAccessibilityTheme": 1 } : {}),
      },
    });
  } else {
    const args = [
      ...(headless ? ["--headless"] : []), "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update",
      "--disable-sync", `--user-data-dir=${profile}`, ...extraArgs,
    ];
    if (process.getuid() === 0) {
      args.push("--no-sandbox");  // Chromium's sandbox refuses root
    }
    if (prefers.reducedMotion) {
      args.push("--force-prefers-reduced-motion");
    }
    browser = await puppeteer.launch({
      executablePath: "/usr/bin/chromium", headless, args,
      defaultViewport: headless ? undefined : null,
      downloadBehavior: { policy: "allowAndName", downloadPath: downloads },
    });
  }
  browser.downloads = downloads;
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(downloads, { recursive: true, force: true });
  };
  return browser;
}

// The files downloaded whole so far, by name (a download under way has a
// name of its own in each engine).
export function downloaded(browser) {
  return fs.readdirSync(browser.downloads).filter((name) => !/\.(crdownload|part)$/.test(name)).sort();
}

// Waits, polling, until `check` gives a truthy value, and returns it.
export async function waitFor(check, what, timeoutMs = 60000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) {
      return value;
    }
    if (Date.now() > until) {
      throw new Error(`timed out waiting for ${what}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

// For a test file: the site served and the browser opened before its
// tests and both closed after them. Returns how its tests open the game's
// page (openGame's options).
export function gameOpener(browserOptions = {}) {
  let server;
  let browser;
  before(async () => {
    server = await serve();
    browser = await openBrowser(browserOptions);
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });
  const open = (options) => openGame(browser, server.url, options);
  open.server = () => server;
  open.browser = () => browser;
  return open;
}

// The game's page, past the start screen. Every console message of type
// error or warning, every page error and failed request is a problem.
export async function openGame(browser, url,
  { beforeLoad, start = true, viewport = kViewport, ignoredWarning = null, keepRun = false } = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const problems = [];
  page.on("console", (message) => {
    if (ignoredWarning?.test(message.text())) {
      return;
    }
    if (message.type() === "error" || message.type() === "warn" || message.type() === "warning") {
      problems.push(`console ${message.type()}: ${message.text()}`);
    }
  });
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  page.on("requestfailed", (request) => problems.push(`request failed: ${request.url()}`));
  page.on("response", (response) => {
    if (response.status() >= 400) {
      problems.push(`HTTP ${response.status()}: ${response.url()}`);
    }
  });
  if (beforeLoad) {
    await page.evaluateOnNewDocument(beforeLoad);
  }
  await page.goto(url, { waitUntil: "load" });
  // The pages of one browser share the site's storage: each test's game
  // starts afresh, not from the run an earlier test kept.
  if (!keepRun) {
    await page.evaluate(() => localStorage.removeItem("orvak9-run"));
  }
  if (start && viewport.hasTouch) {
    await tap(page, "#start");
  } else if (start) {
    await page.keyboard.press(" ");  // the space bar, by the name both engines know
  }
  return { page, problems };
}

export function liveText(page) {
  return page.$eval("#page-text", (element) => element.textContent);
}

// Whether the game waits for a key with no deadline (a read).
export function awaitingKey(page) {
  return page.evaluate(() => document.body.dataset.awaiting === "key");
}

export function endStatus(page) {
  return page.evaluate(() => document.body.dataset.status ?? null);
}

// Types each answer at the game's next read, then Enter.
export async function answer(page, lines, timeoutMs = 120000) {
  for (const line of lines) {
    await waitFor(() => awaitingKey(page), `a read for '${line}'`, timeoutMs);
    if (line.length > 0) {
      await page.keyboard.type(line);
    }
    await page.keyboard.press("Enter");
  }
}

// The headless edition's final page for the same lines typed: its text,
// trailing blanks trimmed.
export function headlessPage(lines) {
  const input = lines.map((line) => line + "\n").join("");
  let out;
  try {
    out = execFileSync(headlessProgram, [], { input, encoding: "latin1" });
  } catch (error) {
    out = error.stdout;  // status 3: the input ran out at a read
  }
  return trimPage(out);
}

export function trimPage(text) {
  return text.split("\n").map((row) => row.replace(/\s+$/, "")).join("\n").replace(/\n+$/, "");
}

// Lighthouse's mobile audit of `url` in a browser of openBrowser's: the
// score of each of its categories, from 0 to 100, and the audits that fell
// short of full marks in them.
export async function lighthouseScores(browser, url,
  categories = ["performance", "accessibility", "best-practices"]) {
  const { default: lighthouse } = await import("lighthouse");
  const port = Number(new URL(browser.wsEndpoint()).port);
  const { lhr } = await lighthouse(url, { port, output: "json", logLevel: "error", onlyCategories: categories });
  const scores = {};
  const shortfalls = [];
  for (const [name, category] of Object.entries(lhr.categories)) {
    scores[name] = Math.round(category.score * 100);
    for (const { id, weight } of category.auditRefs) {
      const audit = lhr.audits[id];
      if (weight > 0 && audit.score !== null && audit.score < 1) {
        shortfalls.push(`${name}: ${id} ${audit.displayValue ?? ""}`.trim());
      }
    }
  }
  return { scores, shortfalls };
}

// A tap on `selector`. Headless Firefox makes no touch events, so there it
// is a click: the page takes either as the same click and pointerup.
export function tap(page, selector) {
  return isFirefox ? page.click(selector) : page.tap(selector);
}

// Typing as a phone's soft keyboard does: text inserted with no key press,
// or behind the key code 229 that keyboards of that kind report, or
// composed first (a word offered as it is typed) and then committed, or a
// composition emptied letter by letter (which ends with no compositionend)
// or cancelled; text put in by execCommand, or by an input event with no
// beforeinput before it; Backspace as the editing command it is; Enter a
// real key press. Chromium's DevTools protocol types so; in Firefox the
// same input and composition events are dispatched in the page, at the
// focused field.
export async function softKeyboard(page) {
  const enter = () => page.keyboard.press("Enter");
  // The two ways that are the page's own events in either engine.
  const execCommand = (text) => page.evaluate((text) => document.execCommand("insertText", false, text), text);
  const inputOnly = (text) => page.evaluate((text) => {
    const field = document.activeElement;
    field.setRangeText(text, field.selectionStart, field.selectionEnd, "end");
    field.dispatchEvent(new InputEvent("input", { bubbles: true, inputType: "insertText", data: text }));
  }, text);
  const prefixes = (text) => [...text].map((_, i) => text.slice(0, i + 1));
  if (isFirefox) {
    // Each step an event at the focused field; an edit that no handler
    // kept out goes into the field as the browser's own editing would put
    // it (a composition's text in place of the composition so far, a
    // deletion taking the character before the cursor), followed by its
    // input event; a composition's end by the input event that Firefox
    // sends after it.
    const events = (steps) => page.evaluate((steps) => {
      const field = document.activeElement;
      const kinds = { key: KeyboardEvent, composition: CompositionEvent, beforeinput: InputEvent };
      let composedFrom = null;
      for (const [type, init] of steps) {
        const kind = kinds[/^(key|composition|beforeinput)/.exec(type)[1]];
        const event = new kind(type, { bubbles: true, cancelable: true, ...init });
        if (type === "compositionstart") {
          composedFrom = field.selectionStart;
        }
        if (field.dispatchEvent(event) && type === "beforeinput") {
          let from = init.inputType.endsWith("CompositionText") && composedFrom !== null
            ? composedFrom : field.selectionStart;
          if (init.inputType === "deleteContentBackward" && from === field.selectionEnd) {
            from = Math.max(0, from - 1);
          }
          field.setRangeText(init.data ?? "", from, field.selectionEnd, "end");
          field.dispatchEvent(new InputEvent("input", {
            bubbles: true, inputType: init.inputType, data: init.data ?? null, isComposing: init.isComposing ?? false,
          }));
        }
        if (type === "compositionend") {
          composedFrom = null;
          field.dispatchEvent(new InputEvent("input", {
            bubbles: true, inputType: "insertCompositionText", data: init.data, isComposing: false,
          }));
        }
      }
    }, steps);
    const unidentified = { key: "Process", code: "", keyCode: 229, which: 229 };
    const insert = (text) => ["beforeinput", { inputType: "insertText", data: text }];
    const composition = (text) => [
      ["compositionupdate", { data: text }],
      ["beforeinput", {
        inputType: text ? "insertCompositionText" : "deleteCompositionText",
        data: text, cancelable: false, isComposing: true,
      }],
    ];
    const start = ["compositionstart", { data: "" }];
    return {
      insert: (text) => events([insert(text)]),
      keyCode229: (text) => events([["keydown", unidentified], insert(text), ["keyup", unidentified]]),
      compose: (text) => events([start, ...prefixes(text).flatMap(composition), ["compositionend", { data: text }]]),
      composeEmptied: (text) => events([start, ...prefixes(text).flatMap(composition),
        ...prefixes(text).reverse().slice(1).concat([""]).flatMap(composition)]),
      composeCancelled: (text) => events([start, ...prefixes(text).flatMap(composition), ...composition(""),
        ["compositionend", { data: "" }]]),
      execCommand,
      inputOnly,
      backspace: () => events([
        ["keydown", unidentified], ["beforeinput", { inputType: "deleteContentBackward" }], ["keyup", unidentified],
      ]),
      enter,
    };
  }
  const session = await page.createCDPSession();
  const unidentified = { key: "Unidentified", code: "", windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229 };
  const composition = (text) => session.send("Input.imeSetComposition",
    { text, selectionStart: text.length, selectionEnd: text.length });
  return {
    insert: (text) => session.send("Input.insertText", { text }),
    async keyCode229(text) {
      await session.send("Input.dispatchKeyEvent", { type: "rawKeyDown", ...unidentified });
      await session.send("Input.insertText", { text });
      await session.send("Input.dispatchKeyEvent", { type: "keyUp", ...unidentified });
    },
    async compose(text) {
      for (const shown of prefixes(text)) {
        await composition(shown);
      }
      await session.send("Input.insertText", { text });
    },
    // Chromium's protocol ends a composition only by committing it or by
    // emptying it: the letters taken back one by one, or all at once.
    async composeEmptied(text) {
      for (const shown of prefixes(text).concat(prefixes(text).reverse().slice(1), [""])) {
        await composition(shown);
      }
    },
    async composeCancelled(text) {
      for (const shown of prefixes(text).concat([""])) {
        await composition(shown);
      }
    },
    execCommand,
    inputOnly,
    async backspace() {
      await session.send("Input.dispatchKeyEvent", { type: "rawKeyDown", ...unidentified, commands: ["deleteBackward"] });
      await session.send("Input.dispatchKeyEvent", { type: "keyUp", ...unidentified });
    },
    enter,
  };
}

// The field's text and the game's line as the page shows it after the
// prompt.
export function answerField(page) {
  return page.$eval("#answer", (field) => field.value);
}
