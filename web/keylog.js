// The run in progress, kept as its key log in the browser's storage a key
// at a time, so that a reload, a discarded tab or a browser closed and
// opened again (online or not) resumes it: the program asks for the kept
// log as a run starts, replays it silently and at once, and the player goes
// on from the same read. NEW GAME drops it; PLAY AGAIN starts a run that
// writes over it. SAVE RECORDING downloads the log of the run so far, and a
// recording opened (chosen, or dropped on the page) is replayed as it was
// played, in a fresh page. Storage that is full or refused keeps nothing,
// and says so once.
"use strict";

var OrvakKeyLog = (() => {
  const kRunKey = "orvak9-run";
  const kOpenedKey = "orvak9-opened";
  const kNoStorage = "THIS BROWSER KEEPS NO RUN: A RELOAD STARTS THE GAME AFRESH.";

  let text = "";        // the log of the run so far
  let keeping = true;   // the storage takes it
  let firstRun = true;
  // While a kept run is replayed, the storage keeps the whole kept log
  // until the replay has written as much again: a tab lost in between
  // loses nothing.
  let keptBytes = 0;
  let note = null;

  function say(message) {
    if (note === null) {
      note = document.createElement("p");
      note.id = "keylog-note";
      note.setAttribute("role", "status");
      document.getElementById("game").append(note);
    }
    note.textContent = message;
  }

  function read(name) {
    try {
      return localStorage.getItem(name);
    } catch (error) {
      return null;
    }
  }

  function remove(name) {
    try {
      localStorage.removeItem(name);
    } catch (error) {
      // nothing was kept
    }
  }

  function keep() {
    if (!keeping || text.length < keptBytes) {
      return;
    }
    try {
      localStorage.setItem(kRunKey, text);
    } catch (error) {
      keeping = false;
      remove(kRunKey);
      say(kNoStorage);
    }
  }

  function save() {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
    const stamp = new Date().toISOString().replace(/[-:]/g, "").replace("T", "-").slice(0, 19);
    link.download = `orvak9-${stamp}.keys`;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }

  // A recording replays in a page of its own: this one starts afresh.
  function open(file) {
    file.text().then((recording) => {
      try {
        localStorage.setItem(kOpenedKey, recording);
      } catch (error) {
        say(kNoStorage);
        return;
      }
      location.reload();
    }, () => say("THE RECORDING COULD NOT BE READ."));
  }

  function newGame() {
    keeping = false;  // the run still going writes no more
    remove(kRunKey);
    remove(kOpenedKey);
    location.reload();
  }

  function button(id, label, action) {
    const made = document.createElement("button");
    made.id = id;
    made.type = "button";
    made.textContent = label;
    made.addEventListener("click", action);
    return made;
  }

  function addControls() {
    const chooser = document.createElement("input");
    chooser.type = "file";
    chooser.accept = ".keys,text/plain";
    chooser.hidden = true;
    chooser.addEventListener("change", () => {
      if (chooser.files.length > 0) {
        open(chooser.files[0]);
      }
    });
    // After the other buttons, before the licences' link, which stays the
    // last of the controls.
    const added = [
      button("new-game", "NEW GAME", newGame),
      button("save-recording", "SAVE RECORDING", save),
      button("open-recording", "OPEN RECORDING", () => chooser.click()),
      chooser,
    ];
    const licences = document.getElementById("licences");
    if (licences) {
      licences.before(...added);
    } else {
      document.getElementById("controls").append(...added);
    }
    document.addEventListener("dragover", (event) => event.preventDefault());
    document.addEventListener("drop", (event) => {
      event.preventDefault();
      const file = event.dataTransfer && event.dataTransfer.files[0];
      if (file) {
        open(file);
      }
    });
  }

  if (document.readyState === "loading") {
    document.addEventListener("DOMContentLoaded", addControls);
  } else {
    addControls();
  }

  return {
    // The log a run starts with, once: an opened recording, else the
    // kept run at the page's first run; null for none.
    runStarts() {
      const opened = read(kOpenedKey);
      const first = firstRun;
      firstRun = false;
      if (opened !== null) {
        remove(kOpenedKey);
        return { text: opened, asRecorded: true };
      }
      const kept = first ? read(kRunKey) : null;
      if (kept) {
        keptBytes = kept.length;
        return { text: kept, asRecorded: false };
      }
      return null;
    },
    begins(header) {
      text = `${header}\n`;
      keep();
    },
    taken(line) {
      text += `${line}\n`;
      keep();
    },
    refused(line, reason) {
      keptBytes = 0;
      say(`THAT RECORDING IS NO KEY LOG (LINE ${line}: ${reason}).`);
    },
    get text() {
      return text;
    },
  };
})();
