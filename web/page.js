// The page of the main window: it draws what the module's Page holds and
// forwards every event to it; the machine, the editor's rules, the encoders
// and the file bytes are the module's (the desktop's C++).
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const CELLS = 41;
  const HEAD_CELL = 20;
  // A run keeps the page this long between two looks at its events, most
  // of a display frame: between two slices the browser takes the page's
  // events and paints when a frame is due.
  const SLICE_MS = 14;
  const SLICE = { EVENT_POINT: 0, SHOWN: 1, ENDED: 2 };
  // The fields' numbers in the module: Text2, Text3, Text4.
  const FIELDS = { Text2: 2, Text3: 3, Text4: 4 };
  // The window's tab order: each control's tab index, the cells' 6 + i.
  const TAB_INDEX = {
    Text1: 0, Command1: 2, Command2: 3, Command4: 4, Command5: 5, Command3: 47,
    Command6: 48, Text2: 49, Text3: 50, Text4: 51, Command7: 55, Command8: 57,
  };

  let zam = null;
  let readLimit = 0;
  let fileErrorMessage = '';
  let cells = [];
  let shownCells = [];
  // Set while a run is stopped after a shown step, not at an event point:
  // events then wait for the run's next event point.
  let heldEvents = null;
  let runScheduled = false;
  const wake = new MessageChannel();

  function buildCells() {
    const strip = $('cells');
    for (let i = 0; i < CELLS; ++i) {
      const cell = document.createElement('div');
      cell.className = 'cell' + (i % 2 ? ' odd' : '') + (i === HEAD_CELL ? ' head' : '');
      cell.id = 'cell(' + i + ')';
      cell.style.left = 16 * i + 'px';
      cell.setAttribute('role', 'img');
      cell.setAttribute('aria-label', '');
      cell.setAttribute('aria-description', 'cella ' + i);
      if (i === HEAD_CELL) cell.title = 'T';
      strip.appendChild(cell);
      cells.push(cell);
      shownCells.push('');
    }
  }

  function setTabOrder() {
    for (const [id, index] of Object.entries(TAB_INDEX)) $(id).tabIndex = index + 1;
    cells.forEach((cell, i) => { cell.tabIndex = 6 + i + 1; });
    document.querySelectorAll('#menuBar button').forEach((b) => { b.tabIndex = -1; });
  }

  // Everything the module holds that the page shows.
  function refresh() {
    document.title = zam.caption();
    setText($('Command2'), zam.startStopCaption());
    setText($('Label5'), zam.counterCaption());
    const shown = zam.cells();
    for (let i = 0; i < CELLS; ++i) {
      if (shown[i] === shownCells[i]) continue;
      shownCells[i] = shown[i];
      cells[i].textContent = shown[i];
      cells[i].setAttribute('aria-label', shown[i]);
    }
    for (const [id, field] of Object.entries(FIELDS)) {
      const text = zam.fieldText(field);
      if ($(id).value !== text) $(id).value = text;
    }
    const editor = $('Text1');
    const text = zam.editorText();
    if (editor.value !== text) {
      editor.value = text;
      editor.setSelectionRange(0, 0);
      editor.scrollTop = 0;
      editor.scrollLeft = 0;
    }
    if (zam.takeFocusRequest() && document.activeElement !== editor) editor.focus();
  }

  function setText(element, text) {
    if (element.textContent !== text) element.textContent = text;
  }

  // A handler of the window: at once, or at the run's next event point.
  function handle(action) {
    if (zam === null || zam.ended()) return;
    if (heldEvents !== null) {
      heldEvents.push(action);
      return;
    }
    action();
    afterHandler();
  }

  function afterHandler() {
    if (zam.ended()) {
      endPage();
      return;
    }
    refresh();
    // Marks the window while a run goes on, for scripts that drive the page.
    $('Zam').toggleAttribute('data-running', zam.runInProgress());
    if (zam.runInProgress()) scheduleRun();
  }

  function scheduleRun() {
    if (runScheduled) return;
    runScheduled = true;
    wake.port2.postMessage(0);
  }

  function runSlice() {
    runScheduled = false;
    if (zam.ended() || !zam.runInProgress()) return;
    const waiting = heldEvents !== null && heldEvents.length > 0;
    const held = heldEvents || [];
    heldEvents = null;
    const end = zam.runSlice(SLICE_MS, waiting);
    if (end === SLICE.EVENT_POINT) {
      for (const action of held) {
        action();
        if (zam.ended()) break;
      }
    } else if (end === SLICE.SHOWN) {
      heldEvents = held;
    }
    afterHandler();
  }

  function endPage() {
    heldEvents = null;
    closeMenus();
    $('Zam').hidden = true;
    $('ended').hidden = false;
    document.title = 'Zam';
  }

  // The editor: what comes in is cut by the module's rules before the page
  // takes it; every change is the editor's Change.
  const INSERTS = new Set(['insertText', 'insertReplacementText', 'insertFromPaste',
    'insertFromDrop', 'insertLineBreak', 'insertParagraph', 'insertFromYank',
    'insertCompositionText']);

  function incomingText(event) {
    if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') return '\n';
    if (typeof event.data === 'string') return event.data;
    if (event.dataTransfer) return event.dataTransfer.getData('text/plain');
    return null;
  }

  function wireEditor() {
    const editor = $('Text1');
    editor.addEventListener('beforeinput', (event) => {
      if (!INSERTS.has(event.inputType) || zam === null) return;
      // What the page cannot hold back (a composition's text) comes in, and
      // the editor's Change cuts it after the fact.
      const incoming = event.cancelable ? incomingText(event) : null;
      if (incoming === null) return;
      const kept = zam.fitIncoming(incoming, editor.selectionStart, editor.selectionEnd);
      if (kept === incoming) return;
      event.preventDefault();
      if (kept !== '' || editor.selectionStart !== editor.selectionEnd)
        document.execCommand('insertText', false, kept);
    });
    editor.addEventListener('input', () => handle(() => {
      zam.editorInput(editor.value, editor.selectionStart);
      // What the editor does not keep of what came in (past the limit,
      // after a NUL) goes, the caret after what it kept.
      const kept = zam.editorText();
      if (kept !== editor.value) {
        const caret = zam.editorCaretOffset();
        editor.value = kept;
        editor.setSelectionRange(caret, caret);
      }
    }));
    editor.addEventListener('keydown', (event) => {
      if (typesNothing(event)) {
        event.preventDefault();
        return;
      }
      if (event.key === 'Enter' && !event.ctrlKey && !event.altKey) {
        const caret = editor.selectionStart;
        handle(() => zam.editorKeyPress(13, caret));
      }
    });
  }

  // Alt with a character makes a shortcut: it types nothing.
  function typesNothing(event) {
    return event.altKey && !event.ctrlKey && event.key.length === 1 &&
      !event.getModifierState('AltGraph');
  }

  function wireFields() {
    for (const [id, field] of Object.entries(FIELDS)) {
      const box = $(id);
      box.addEventListener('input', () => handle(() => zam.fieldChanged(field, box.value)));
      box.addEventListener('keydown', (event) => {
        if (typesNothing(event)) event.preventDefault();
        else if (event.key === 'Enter') handle(() => zam.fieldEnter(field));
      });
    }
  }

  function wireButtons() {
    for (const n of [1, 2, 3, 4, 5, 6, 7, 8])
      $('Command' + n).addEventListener('click', () => handle(() => zam.command(n)));
  }

  // The menus: File, Opzioni and Tool open their items; Help acts at once.
  // As in the desktop window, F10 or a lone Alt selects the bar's first title
  // without opening it, the arrows move along the bar and into its menus,
  // Enter opens or chooses, Esc leaves; the keys then go back where they
  // were, as they do after an item is chosen.
  const titles = () => [...document.querySelectorAll('#menuBar > .menu > button')];
  const inMenuBar = (element) => element !== null && $('menuBar').contains(element);
  // Where the keys were before the bar was selected or a menu opened.
  let focusBeforeMenus = null;

  // Every menu closed but `except`'s items.
  function closeMenus(except) {
    document.querySelectorAll('#menuBar .items').forEach((items) => {
      if (items !== except) items.hidden = true;
    });
    document.querySelectorAll('#menuBar [aria-haspopup]').forEach((b) => {
      if (b.nextElementSibling !== except) b.setAttribute('aria-expanded', 'false');
    });
  }

  function noteFocusBeforeMenus() {
    if (focusBeforeMenus === null && !inMenuBar(document.activeElement))
      focusBeforeMenus = document.activeElement;
  }

  // A title selected: its menu opened on its first item, or, for Help or
  // with open false, the title alone.
  function selectTitle(title, open) {
    const items = title.hasAttribute('aria-haspopup') ? title.nextElementSibling : null;
    if (open && items) {
      items.hidden = false;
      title.setAttribute('aria-expanded', 'true');
      items.querySelector('button').focus();
      closeMenus(items);
    } else {
      title.focus();
      closeMenus();
    }
  }

  function leaveMenuBar() {
    const back = focusBeforeMenus;
    focusBeforeMenus = null;
    if (back && back.isConnected && back !== document.body) back.focus();
    else if (inMenuBar(document.activeElement)) document.activeElement.blur();
    closeMenus();
  }

  // F10, or Alt pressed and released alone: the bar selected, or left.
  function toggleMenuBar() {
    if (inMenuBar(document.activeElement)) {
      leaveMenuBar();
      return;
    }
    noteFocusBeforeMenus();
    selectTitle(titles()[0], false);
  }

  // The arrows along the bar, from a title or from its open menu, which
  // then opens the next one.
  function moveAlongBar(title, by, open) {
    const all = titles();
    selectTitle(all[(all.indexOf(title) + by + all.length) % all.length], open);
  }

  function wireMenuKeys() {
    let altAlone = false;
    document.addEventListener('keydown', (event) => {
      altAlone = event.key === 'Alt' && (altAlone || !event.repeat);
      if ($('Zam').hidden || event.key !== 'F10' || event.altKey || event.ctrlKey ||
        event.metaKey || event.shiftKey) return;
      event.preventDefault();
      toggleMenuBar();
    }, true);
    document.addEventListener('keyup', (event) => {
      if (event.key !== 'Alt') return;
      const alone = altAlone;
      altAlone = false;
      if (!alone || $('Zam').hidden) return;
      event.preventDefault();
      toggleMenuBar();
    }, true);
    document.addEventListener('mousedown', () => { altAlone = false; }, true);
    titles().forEach((title) => {
      title.addEventListener('keydown', (event) => {
        if (event.key === 'ArrowRight' || event.key === 'ArrowLeft')
          moveAlongBar(title, event.key === 'ArrowRight' ? 1 : -1, false);
        else if ((event.key === 'ArrowDown' || event.key === 'ArrowUp') &&
          title.hasAttribute('aria-haspopup'))
          selectTitle(title, true);
        else if (event.key === 'Escape') leaveMenuBar();
        else return;
        event.preventDefault();
      });
    });
    // Focus gone elsewhere (Tab, a click) leaves the bar where it went.
    $('menuBar').addEventListener('focusout', (event) => {
      if (event.relatedTarget === null || inMenuBar(event.relatedTarget)) return;
      focusBeforeMenus = null;
      closeMenus();
    });
  }

  function wireMenus() {
    document.querySelectorAll('#menuBar [aria-haspopup]').forEach((title) => {
      const items = title.nextElementSibling;
      title.addEventListener('mousedown', noteFocusBeforeMenus);
      title.addEventListener('click', () => {
        noteFocusBeforeMenus();
        if (items.hidden) selectTitle(title, true);
        else leaveMenuBar();
      });
      items.addEventListener('keydown', (event) => {
        const buttons = [...items.querySelectorAll('button')];
        const at = buttons.indexOf(document.activeElement);
        if (event.key === 'ArrowDown') buttons[(at + 1) % buttons.length].focus();
        else if (event.key === 'ArrowUp') buttons[(at + buttons.length - 1) % buttons.length].focus();
        else if (event.key === 'ArrowRight' || event.key === 'ArrowLeft')
          moveAlongBar(title, event.key === 'ArrowRight' ? 1 : -1, true);
        else if (event.key === 'Escape') selectTitle(title, false);
        else return;
        event.preventDefault();
      });
    });
    document.addEventListener('mousedown', (event) => {
      if (!event.target.closest('#menuBar')) {
        focusBeforeMenus = null;
        closeMenus();
      }
    });
    $('Help').addEventListener('mousedown', noteFocusBeforeMenus);
    const items = {
      Load: () => $('CMDialog1').click(),
      Save: save,
      PrintP: print,
      Lento: () => zam.menu('Lento'),
      Veloce: () => zam.menu('Veloce'),
      New: () => zam.menu('New'),
      End: () => zam.menu('End'),
      convertiP: () => zam.menu('convertiP'),
      convertib: () => zam.menu('convertib'),
      Help: help,
    };
    for (const [id, action] of Object.entries(items)) {
      $(id).addEventListener('click', () => {
        leaveMenuBar();
        handle(action);
      });
    }
  }

  // Load: the browser's file chooser, then the file's bytes into the editor.
  function wireLoad() {
    const chooser = $('CMDialog1');
    chooser.addEventListener('change', () => {
      const file = chooser.files[0];
      chooser.value = '';
      if (!file) return;
      file.slice(0, readLimit).arrayBuffer().then(
        (bytes) => handle(() => zam.loadFile(new Uint8Array(bytes), file.name)),
        () => window.alert(fileErrorMessage));
    });
  }

  // Save: the file's bytes handed to the browser as a download.
  function save() {
    const bytes = zam.saveBytes();
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = zam.saveName();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  function help() {
    if (!zam.help()) window.alert(fileErrorMessage);
  }

  // PrintP: the listing through the browser's print.
  function print() {
    const lines = zam.printedLines();
    // The NUL of a short line's buffer prints as a blank.
    $('listing').textContent = lines.map((line) => line.replace(/\0/g, ' ')).join('\n');
    window.print();
  }

  function start(module) {
    zam = new module.Page();
    readLimit = module.readLimit;
    fileErrorMessage = module.fileErrorMessage;
    refresh();
    $('Zam').removeAttribute('aria-busy');
    $('Text1').focus();
  }

  buildCells();
  setTabOrder();
  wireEditor();
  wireFields();
  wireButtons();
  wireMenus();
  wireMenuKeys();
  wireLoad();
  wake.port1.onmessage = runSlice;
  window.ZamModule().then(start);
}());
