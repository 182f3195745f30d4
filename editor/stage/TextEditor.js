// The editing layer of the in-place text editor and of the text renderer. Every operation the program
// asks of a text document is one call here that answers JSON, so it costs one script round trip; and
// every read of HTML goes through the serializer below, which writes the stored dialect the program
// reads: upper-case tag names and style property names, <BR>, simple attribute values unquoted, every
// character beyond ASCII as a numeric reference.
var VantrelText = (function () {
  'use strict';

  var VOID = {AREA: 1, BASE: 1, BR: 1, COL: 1, EMBED: 1, HR: 1, IMG: 1, INPUT: 1, LINK: 1, META: 1,
              PARAM: 1, SOURCE: 1, TRACK: 1, WBR: 1};
  // What never enters a text: elements that run or embed something, and event attributes.
  var UNSAFE = {SCRIPT: 1, IFRAME: 1, OBJECT: 1, EMBED: 1, APPLET: 1, FRAME: 1, FRAMESET: 1, META: 1,
                LINK: 1, BASE: 1, FORM: 1, STYLE: 1, TITLE: 1, HEAD: 1};
  var units = [];      // undo units since the program last took them
  var typingOpen = false;

  function body() { return document.body; }

  function encodeText(text, inAttribute) {
    var out = '';
    for (var i = 0; i < text.length; i++) {
      var c = text.charCodeAt(i);
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.length) {
        var low = text.charCodeAt(i + 1);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          out += '&#' + ((c - 0xD800) * 0x400 + (low - 0xDC00) + 0x10000) + ';';
          i++;
          continue;
        }
      }
      var ch = text.charAt(i);
      if (ch === '&') out += '&amp;';
      else if (ch === '<') out += '&lt;';
      else if (ch === '>') out += '&gt;';
      else if (ch === '"' && inAttribute) out += '&quot;';
      else if (c > 0x7E || (c < 0x20 && c !== 9)) out += '&#' + c + ';';
      else out += ch;
    }
    return out;
  }

  function hex2(n) { return (n < 16 ? '0' : '') + n.toString(16); }

  // Colours as #rrggbb, quotes out of font lists, so a value never ends its attribute.
  function styleValue(name, value) {
    value = value.replace(/rgba?\((\d+),\s*(\d+),\s*(\d+)(?:,\s*1)?\)/g, function (m, r, g, b) {
      return '#' + hex2(+r) + hex2(+g) + hex2(+b);
    });
    if (name === 'font-family') value = value.replace(/["']/g, '');
    return value.replace(/"/g, "'");
  }

  function serializeStyle(style) {
    var parts = [];
    for (var i = 0; i < style.length; i++) {
      var name = style[i];
      var value = style.getPropertyValue(name);
      if (style.getPropertyPriority(name)) value += ' !important';
      parts.push(name.toUpperCase() + ': ' + styleValue(name, value));
    }
    return parts.join('; ');
  }

  function serializeAttributes(el) {
    var out = '';
    for (var i = 0; i < el.attributes.length; i++) {
      var a = el.attributes[i];
      if (a.name === 'contenteditable') continue;
      if (a.name === 'style') {
        var css = serializeStyle(el.style);
        if (css) out += ' style="' + css + '"';
        continue;
      }
      var value = a.value;
      if (/^[A-Za-z0-9_.+\-#]+$/.test(value)) out += ' ' + a.name + '=' + value;
      else out += ' ' + a.name + '="' + encodeText(value, true) + '"';
    }
    return out;
  }

  function serializeNode(node) {
    if (node.nodeType === 3) return encodeText(node.data, false);
    if (node.nodeType === 8) return '';
    if (node.nodeType !== 1) return '';
    var tag = node.tagName.toUpperCase();
    var out = '<' + tag + serializeAttributes(node) + '>';
    if (VOID[tag]) return out;
    return out + serializeChildren(node) + '</' + tag + '>';
  }

  function serializeChildren(node) {
    var out = '';
    for (var c = node.firstChild; c; c = c.nextSibling) out += serializeNode(c);
    return out;
  }

  // The stored form: the body as a DIV that keeps the body's style.
  function serialize() {
    var b = body();
    if (!b) return '';
    var css = serializeStyle(b.style);
    return '<DIV' + (css ? ' style="' + css + '"' : '') + '>' + serializeChildren(b) + '</DIV>';
  }

  function clean(root) {
    var all = root.querySelectorAll('*');
    for (var i = all.length - 1; i >= 0; i--) {
      var el = all[i];
      if (UNSAFE[el.tagName.toUpperCase()]) {
        el.parentNode.removeChild(el);
        continue;
      }
      for (var j = el.attributes.length - 1; j >= 0; j--) {
        var name = el.attributes[j].name.toLowerCase();
        var value = el.attributes[j].value.replace(/[\s\u0000-\u001f]/g, '').toLowerCase();
        if (name.indexOf('on') === 0 || name === 'srcdoc' || name === 'contenteditable' ||
            // A link keeps its address as typed: links never run in the editor (TextCommands.js).
            (((name === 'href' && el.tagName.toUpperCase() !== 'A') || name === 'src' || name === 'action' ||
              name === 'background') &&
             (value.indexOf('javascript:') === 0 || value.indexOf('vbscript:') === 0 ||
              value.indexOf('data:text') === 0)))
          el.removeAttribute(el.attributes[j].name);
      }
    }
  }

  function applyBase(base) {
    var s = body().style;
    s.cssText = '';
    if (base.fontSize) s.fontSize = base.fontSize;
    if (base.fontFamily) s.fontFamily = base.fontFamily;
    if (base.textAlign) s.textAlign = base.textAlign;
    if (base.color) s.color = base.color;
  }

  // Plain-text offsets of a point in the body, counted over text nodes.
  function offsetOf(container, offset) {
    var walker = document.createTreeWalker(body(), NodeFilter.SHOW_TEXT, null, false);
    var count = 0, node;
    if (container.nodeType !== 3) {
      var probe = document.createRange();
      probe.setStart(container, offset);
      probe.collapse(true);
      while ((node = walker.nextNode())) {
        var r = document.createRange();
        r.selectNodeContents(node);
        if (r.compareBoundaryPoints(Range.START_TO_START, probe) >= 0) break;
        count += node.data.length;
      }
      return count;
    }
    while ((node = walker.nextNode()) && node !== container) count += node.data.length;
    return count + offset;
  }

  function pointAt(offset) {
    var walker = document.createTreeWalker(body(), NodeFilter.SHOW_TEXT, null, false);
    var node, last = null;
    while ((node = walker.nextNode())) {
      if (offset <= node.data.length) return {node: node, offset: offset};
      offset -= node.data.length;
      last = node;
    }
    return last ? {node: last, offset: last.data.length} : {node: body(), offset: body().childNodes.length};
  }

  function currentRange() {
    var sel = window.getSelection();
    return sel && sel.rangeCount ? sel.getRangeAt(0) : null;
  }

  function selectionInfo() {
    var r = currentRange();
    if (!r || !body().contains(r.startContainer)) return {start: 0, end: 0, text: '', html: ''};
    var box = document.createElement('div');
    box.appendChild(r.cloneContents());
    return {start: offsetOf(r.startContainer, r.startOffset), end: offsetOf(r.endContainer, r.endOffset),
            text: r.toString(), html: serializeChildren(box)};
  }

  function select(start, end) {
    var a = pointAt(start), b = pointAt(end);
    var r = document.createRange();
    r.setStart(a.node, a.offset);
    r.setEnd(b.node, b.offset);
    var sel = window.getSelection();
    sel.removeAllRanges();
    sel.addRange(r);
    return selectionInfo();
  }

  function height() {
    var b = body();
    if (!b) return 0;
    // The body's own margins count; its children's margins stay inside it (the page makes the body a
    // block formatting context), so this is the height the text needs.
    var cs = getComputedStyle(b);
    return Math.ceil(b.getBoundingClientRect().height + parseFloat(cs.marginTop) + parseFloat(cs.marginBottom));
  }

  function state() {
    var info = selectionInfo();
    return {textLength: body() ? body().innerText.length : 0, selLength: info.text.length,
            start: info.start, end: info.end, height: height()};
  }

  function snapshot() {
    var info = selectionInfo();
    return {html: body().innerHTML, start: info.start, end: info.end};
  }

  function record(name) {
    // Consecutive typing is one unit; anything else closes it.
    if (name === 'Typing' && typingOpen) return;
    // The text as stored before the unit: the program's history takes one step per unit.
    units.push({name: name, stored: serialize(), before: snapshot()});
    typingOpen = name === 'Typing';
  }

  document.addEventListener('beforeinput', function (e) {
    var t = e.inputType || '';
    // The page's history undoes text; the document's own undo stays off.
    if (t === 'historyUndo' || t === 'historyRedo') {
      e.preventDefault();
      return;
    }
    if (t.indexOf('insertFromPaste') === 0 || t.indexOf('insertFromDrop') === 0) record('Paste Text');
    else if (t.indexOf('insert') === 0 || t.indexOf('delete') === 0) record('Typing');
    else record(t);
  }, true);

  function wrap(tag, attributes) {
    var r = currentRange();
    if (!r || r.collapsed) return state();
    record('Format');
    typingOpen = false;
    var el = document.createElement(tag);
    for (var name in attributes || {}) el.setAttribute(name, attributes[name]);
    var content = r.extractContents();
    // The same markup inside would be doubled.
    var inner = content.querySelectorAll(tag);
    for (var i = 0; i < inner.length; i++) {
      while (inner[i].firstChild) inner[i].parentNode.insertBefore(inner[i].firstChild, inner[i]);
      inner[i].parentNode.removeChild(inner[i]);
    }
    el.appendChild(content);
    r.insertNode(el);
    var sel = window.getSelection();
    var again = document.createRange();
    again.selectNodeContents(el);
    sel.removeAllRanges();
    sel.addRange(again);
    return state();
  }

  function unwrap(tag) {
    var r = currentRange();
    if (!r) return state();
    var info = selectionInfo();
    record('Format');
    typingOpen = false;
    var found = body().querySelectorAll(tag);
    for (var i = 0; i < found.length; i++) {
      var el = found[i];
      if (!r.intersectsNode(el)) continue;
      while (el.firstChild) el.parentNode.insertBefore(el.firstChild, el);
      el.parentNode.removeChild(el);
    }
    body().normalize();
    select(info.start, info.end);
    return state();
  }

  // Enter: a line break; a second Enter right after one takes it back and starts a paragraph.
  function enter() {
    var r = currentRange();
    if (!r) return {paragraph: false};
    record('Typing');
    typingOpen = false;
    var before = null;
    if (r.startContainer.nodeType === 3) {
      if (r.startOffset === 0) before = r.startContainer.previousSibling;
    } else if (r.startOffset > 0) {
      before = r.startContainer.childNodes[r.startOffset - 1];
    }
    if (before && before.nodeName === 'BR') {
      // At the end of a block the break is followed by a placeholder break that shows the empty line;
      // it would stay behind as a line break of its own.
      var placeholder = before.nextSibling;
      if (placeholder && placeholder.nodeName === 'BR' && !placeholder.nextSibling)
        placeholder.parentNode.removeChild(placeholder);
      var parent = before.parentNode;
      var index = Array.prototype.indexOf.call(parent.childNodes, before);
      parent.removeChild(before);
      // The caret stays where the break was.
      var caret = document.createRange();
      caret.setStart(parent, index);
      caret.collapse(true);
      window.getSelection().removeAllRanges();
      window.getSelection().addRange(caret);
      document.execCommand('insertParagraph', false, null);
      return {paragraph: true, height: height()};
    }
    document.execCommand('insertLineBreak', false, null);
    return {paragraph: false, height: height()};
  }

  document.execCommand('defaultParagraphSeparator', false, 'p');

  // Several texts laid out one below the other, each in a box of its width with its base style, as the
  // body would show it alone; one picture of the page then holds them all. Answers each box's place.
  function layOutMany(items) {
    var b = body();
    b.removeAttribute('contenteditable');
    while (b.firstChild) b.removeChild(b.firstChild);
    b.style.cssText = 'margin:0';
    var places = [], top = 0, widest = 1;
    for (var i = 0; i < items.length; i++) {
      var item = items[i], base = item.base || {};
      var t = document.createElement('template');
      t.innerHTML = item.content;
      clean(t.content);
      var box = document.createElement('div');
      var st = box.style;
      st.position = 'absolute';
      st.left = '0px';
      st.top = top + 'px';
      st.width = Math.max(item.width - 2, 0) + 'px';
      st.margin = '1px';
      st.display = 'flow-root';
      st.wordWrap = 'break-word';
      if (base.fontSize) st.fontSize = base.fontSize;
      if (base.fontFamily) st.fontFamily = base.fontFamily;
      if (base.textAlign) st.textAlign = base.textAlign;
      if (base.color) st.color = base.color;
      box.appendChild(document.importNode(t.content, true));
      b.appendChild(box);
      var h = Math.ceil(box.getBoundingClientRect().height) + 2;
      places.push({top: top, height: h});
      top += h;
      widest = Math.max(widest, item.width);
    }
    document.documentElement.style.width = widest + 'px';
    b.style.height = top + 'px';
    return places;
  }

  // Where the text's links lie, for the image map of its picture: each link's opening tag and the boxes
  // of its lines, in pixels from the text's top-left corner.
  function linkPlaces() {
    var out = [], origin = document.documentElement.getBoundingClientRect();
    var links = body().querySelectorAll('a[href]');
    for (var i = 0; i < links.length; i++) {
      var a = links[i], rects = a.getClientRects(), boxes = [];
      for (var j = 0; j < rects.length; j++) {
        var r = rects[j];
        if (r.width < 1 || r.height < 1) continue;
        boxes.push([Math.floor(r.left - origin.left), Math.floor(r.top - origin.top),
                    Math.ceil(r.right - origin.left), Math.ceil(r.bottom - origin.top)]);
      }
      var tag = serializeNode(a.cloneNode(false));
      out.push({tag: tag.substring(0, tag.indexOf('>') + 1), boxes: boxes});
    }
    return out;
  }

  return {
    renderMany: function (items) { return JSON.stringify(layOutMany(items)); },
    links: function () { return JSON.stringify(linkPlaces()); },
    // Loads a text (its content without the outer DIV) with its base style; nothing in it runs.
    load: function (content, base) {
      var t = document.createElement('template');
      t.innerHTML = content;
      clean(t.content);
      var b = body();
      while (b.firstChild) b.removeChild(b.firstChild);
      b.appendChild(document.importNode(t.content, true));
      applyBase(base || {});
      b.setAttribute('contenteditable', 'true');
      units = [];
      typingOpen = false;
      return JSON.stringify(state());
    },
    html: function () { return serialize(); },
    state: function () { return JSON.stringify(state()); },
    selection: function () { return JSON.stringify(selectionInfo()); },
    select: function (start, end) { return JSON.stringify(select(start, end)); },
    selectAll: function () { return JSON.stringify(select(0, body().innerText.length + 1)); },
    clearSelection: function () {
      window.getSelection().removeAllRanges();
      return JSON.stringify(state());
    },
    wrap: function (tag, attributes) { return JSON.stringify(wrap(tag, attributes)); },
    unwrap: function (tag) { return JSON.stringify(unwrap(tag)); },
    enter: function () { return JSON.stringify(enter()); },
    find: function (text, matchCase) {
      var found = window.find(text, !!matchCase, false, true, false, false, false);
      return JSON.stringify({found: !!found, selection: selectionInfo()});
    },
    // The undo units since the last call, each with the text as it was before it.
    // The undo units that have ended (all but the last one, which typing may still extend), then a
    // last entry without a name holding the text as stored where the open unit began.
    takeEndedUnits: function () {
      if (units.length < 2) return '[]';
      var ended = units.slice(0, units.length - 1);
      units = units.slice(units.length - 1);
      ended.push({name: '', stored: units[0].stored});
      return JSON.stringify(ended);
    },
    takeUnits: function () {
      var taken = units;
      units = [];
      typingOpen = false;
      return JSON.stringify(taken);
    },
    restore: function (snap) {
      body().innerHTML = snap.html;
      select(snap.start, snap.end);
      typingOpen = false;
      return JSON.stringify(state());
    },
    focus: function () {
      body().focus();
      return JSON.stringify(state());
    }
  };
})();
