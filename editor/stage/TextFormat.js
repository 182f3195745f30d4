// Formatting of the text in the in-place editor: what the format toolbar and the font dialog apply and
// read back. It extends the editing layer defined in TextEditor.js.
//
// The browser's own formatting commands write markup of their own (styled spans, blockquotes with
// margins, headings without our marker), so every change here is made on the document directly, in the
// markup the stored dialect uses: B, I, U, FONT with color, face or a FONT-SIZE style, align on blocks,
// TEXT-INDENT and PADDING-LEFT in pixels, BLOCKQUOTE for paragraph indents, UL type=... with LI items and
// headings marked id=kv.
(function (T) {
  'use strict';

  var BLOCK = {P: 1, DIV: 1, H1: 1, H2: 1, H3: 1, H4: 1, H5: 1, H6: 1, LI: 1, BLOCKQUOTE: 1, UL: 1, OL: 1,
               TABLE: 1, TBODY: 1, TR: 1, TD: 1, TH: 1, PRE: 1, CENTER: 1, ADDRESS: 1, DL: 1, DT: 1, DD: 1};
  // Elements whose own text nodes are only the whitespace between their children.
  var CONTAINER = {UL: 1, OL: 1, TABLE: 1, TBODY: 1, THEAD: 1, TFOOT: 1, TR: 1, DL: 1};
  var STYLE_TAGS = {bold: ['B', 'STRONG'], italic: ['I', 'EM'], underline: ['U']};
  var STYLE_CSS = {bold: ['fontWeight', /^(bold|bolder|[6-9]00)$/], italic: ['fontStyle', /^(italic|oblique)$/],
                   underline: ['textDecoration', /underline/]};
  var MERGEABLE = {B: 1, I: 1, U: 1, EM: 1, STRONG: 1, FONT: 1, SPAN: 1};
  var INDENT_STEP = 18, INDENT_MAX = 72;

  function body() { return document.body; }

  function currentRange() {
    var sel = window.getSelection();
    if (!sel || !sel.rangeCount) return null;
    var r = sel.getRangeAt(0);
    return body().contains(r.commonAncestorContainer) ? r : null;
  }

  function wholeRange() {
    var r = document.createRange();
    r.selectNodeContents(body());
    return r;
  }

  function hasSelection(r) { return !!r && !r.collapsed && r.toString().length > 0; }

  // Whitespace that only lays out markup (between list items, table cells, lines of source).
  function skippable(node) {
    return CONTAINER[node.parentNode.nodeName] || /^\s*[\r\n]\s*$/.test(node.data);
  }

  // The text nodes with some of their text inside the range; the document is left alone.
  function textNodesTouching(r) {
    var out = [];
    var walker = document.createTreeWalker(body(), NodeFilter.SHOW_TEXT, null, false);
    var node;
    while ((node = walker.nextNode())) {
      if (!node.data.length || skippable(node) || !r.intersectsNode(node)) continue;
      if (node === r.endContainer && r.endOffset === 0) continue;
      if (node === r.startContainer && r.startOffset >= node.data.length) continue;
      out.push(node);
    }
    return out;
  }

  // The text nodes inside the range, split at its ends so that each lies wholly inside.
  function textNodesIn(r) {
    if (r.endContainer.nodeType === 3 && r.endOffset > 0 && r.endOffset < r.endContainer.data.length)
      r.endContainer.splitText(r.endOffset);
    if (r.startContainer.nodeType === 3 && r.startOffset > 0 &&
        r.startOffset < r.startContainer.data.length) {
      var rest = r.startContainer.splitText(r.startOffset);
      var endNode = r.endContainer, endOffset = r.endOffset;
      if (endNode === rest.previousSibling) {
        endNode = rest;
        endOffset -= rest.previousSibling.data.length;
      }
      r.setStart(rest, 0);
      r.setEnd(endNode, Math.max(endOffset, 0));
    }
    return textNodesTouching(r);
  }

  function ancestors(node) {
    var out = [];
    for (var el = node.parentNode; el && el !== body(); el = el.parentNode) out.push(el);
    return out;
  }

  function wrapNode(node, tag) {
    var el = document.createElement(tag);
    node.parentNode.insertBefore(el, node);
    el.appendChild(node);
    return el;
  }

  function unwrap(el) {
    var parent = el.parentNode;
    while (el.firstChild) parent.insertBefore(el.firstChild, el);
    parent.removeChild(el);
  }

  function textsOf(el) {
    var out = [];
    var walker = document.createTreeWalker(el, NodeFilter.SHOW_TEXT, null, false);
    var node;
    while ((node = walker.nextNode())) out.push(node);
    return out;
  }

  function attributeText(el) {
    var parts = [];
    for (var i = 0; i < el.attributes.length; i++) parts.push(el.attributes[i].name + '=' + el.attributes[i].value);
    return parts.sort().join(' ');
  }

  // Neighbours with the same inline markup become one element, and inline markup left without
  // attributes or content goes.
  function tidy(root) {
    var all = root.querySelectorAll('FONT, SPAN');
    for (var i = 0; i < all.length; i++) {
      var el = all[i];
      if (el.getAttribute('style') === '') el.removeAttribute('style');
      if (!el.attributes.length) unwrap(el);
    }
    var again = true;
    while (again) {
      again = false;
      var els = root.querySelectorAll('B, I, U, EM, STRONG, FONT, SPAN');
      for (var j = 0; j < els.length; j++) {
        var a = els[j], b;
        if (!a.parentNode) continue;
        if (!a.firstChild) {
          a.parentNode.removeChild(a);
          again = true;
          continue;
        }
        // A whole run of equal neighbours goes into the first at once.
        while ((b = a.nextSibling) && b.nodeType === 1 && b.nodeName === a.nodeName && MERGEABLE[a.nodeName] &&
               attributeText(a) === attributeText(b)) {
          while (b.firstChild) a.appendChild(b.firstChild);
          b.parentNode.removeChild(b);
          again = true;
        }
      }
    }
    root.normalize();
  }

  function styledBy(node, kind) {
    var tags = STYLE_TAGS[kind], css = STYLE_CSS[kind];
    var list = ancestors(node);
    for (var i = 0; i < list.length; i++) {
      if (tags.indexOf(list[i].nodeName) >= 0) return true;
      if (list[i].nodeName === 'A' && kind === 'underline') continue;
      var value = list[i].style ? list[i].style[css[0]] : '';
      if (value && css[1].test(value)) return true;
      if (kind === 'bold' && value === 'normal') return false;
    }
    return false;
  }

  // Bold, italic or underline on or off for the text nodes.
  function setStyle(nodes, kind, on) {
    var tags = STYLE_TAGS[kind];
    if (on) {
      var chosen = new Set(nodes);
      var wrapped = new Set();
      var whole = new Map(); // element: whether it holds only chosen text
      var onlyChosen = function (el) {
        if (!whole.has(el))
          whole.set(el, textsOf(el).every(function (t) { return chosen.has(t) || !t.data.length; }));
        return whole.get(el);
      };
      nodes.forEach(function (n) {
        if (styledBy(n, kind)) return;
        // The markup goes around the outermost inline element that holds only chosen text.
        var target = n;
        while (target.parentNode !== body() && !BLOCK[target.parentNode.nodeName] && onlyChosen(target.parentNode))
          target = target.parentNode;
        if (wrapped.has(target)) return;
        wrapped.add(target);
        wrapNode(target, tags[0]);
      });
      return;
    }
    var inside = new Set(nodes);
    var found = [];
    nodes.forEach(function (n) {
      ancestors(n).forEach(function (el) {
        if (tags.indexOf(el.nodeName) >= 0 && found.indexOf(el) < 0) found.push(el);
      });
    });
    // Outermost first: the markup goes and comes back on the text outside the nodes.
    found.reverse().forEach(function (el) {
      var keep = textsOf(el).filter(function (t) { return !inside.has(t) && t.data.length; });
      var tag = el.nodeName;
      unwrap(el);
      keep.forEach(function (t) { if (!styledBy(t, kind)) wrapNode(t, tag); });
    });
    var css = STYLE_CSS[kind];
    nodes.forEach(function (n) {
      ancestors(n).forEach(function (el) {
        if (el.style && el.style[css[0]] && css[1].test(el.style[css[0]])) el.style[css[0]] = '';
      });
    });
  }

  // Colour, face or size of the text nodes: the innermost FONT of each carries it.
  function setFont(nodes, what, value) {
    nodes.forEach(function (n) {
      var p = n.parentNode;
      var el = p.nodeName === 'FONT' && p.childNodes.length === 1 ? p : wrapNode(n, 'FONT');
      if (what === 'size') {
        el.removeAttribute('size');
        el.style.fontSize = value;
      } else {
        el.setAttribute(what, value);
      }
    });
  }

  // The whole text takes the value from the body: every inner value of the kind goes.
  function clearFont(what) {
    var prop = {color: 'color', face: 'fontFamily', size: 'fontSize'}[what];
    var all = body().querySelectorAll('*');
    for (var i = 0; i < all.length; i++) {
      var el = all[i];
      if (el.nodeName === 'FONT') el.removeAttribute(what);
      if (el.style && el.style[prop]) el.style[prop] = '';
    }
  }

  function blockOf(node) {
    for (var el = node.nodeType === 1 ? node : node.parentNode; el && el !== body(); el = el.parentNode)
      if (BLOCK[el.nodeName]) return el;
    return null;
  }

  // Text straight in the body is a paragraph of its own up to the next block: it gets a DIV, so that
  // paragraph formats have an element to go on.
  function wrapLoose(node) {
    var top = node;
    while (top.parentNode !== body()) top = top.parentNode;
    var first = top, last = top;
    while (first.previousSibling && !BLOCK[first.previousSibling.nodeName]) first = first.previousSibling;
    while (last.nextSibling && !BLOCK[last.nextSibling.nodeName]) last = last.nextSibling;
    var div = document.createElement('div');
    body().insertBefore(div, first);
    var stop = last.nextSibling;
    for (var n = first; n && n !== stop;) {
      var next = n.nextSibling;
      div.appendChild(n);
      n = next;
    }
    return div;
  }

  // The paragraphs the range touches, in order; loose text is given one.
  function blocksIn(r, create) {
    var nodes = textNodesTouching(r);
    if (!nodes.length) {
      var at = r.startContainer;
      if (at.nodeType === 1 && at.childNodes[r.startOffset]) at = at.childNodes[r.startOffset];
      if (at !== body()) nodes = [at];
    }
    var out = [];
    nodes.forEach(function (n) {
      var b = blockOf(n);
      if (!b && create && n !== body()) b = wrapLoose(n);
      if (b && out.indexOf(b) < 0) out.push(b);
    });
    return out;
  }

  function headingLevel(r) {
    var at = r.startContainer;
    if (at.nodeType === 1 && at.childNodes[r.startOffset] && r.startContainer !== body())
      at = at.childNodes[r.startOffset];
    for (var el = at.nodeType === 1 ? at : at.parentNode; el && el !== body(); el = el.parentNode)
      if (/^H[1-6]$/.test(el.nodeName)) return +el.nodeName.charAt(1);
    if (at === body()) {
      var first = blocksIn(r, false)[0];
      if (first && /^H[1-6]$/.test(first.nodeName)) return +first.nodeName.charAt(1);
    }
    return -1;
  }

  function retag(el, tag) {
    var made = document.createElement(tag);
    if (tag.charAt(0) === 'H') made.setAttribute('id', 'kv');
    while (el.firstChild) made.appendChild(el.firstChild);
    el.parentNode.replaceChild(made, el);
    return made;
  }

  // One step of the heading cycle: towards smaller headings (H1 to H6 to a paragraph) or towards
  // larger ones (a paragraph to H6 to H1 to a paragraph).
  function stepHeading(r, smaller) {
    var level = headingLevel(r);
    if (level < 0) level = 7;
    level = Math.max(0, Math.min(7, level + (smaller ? 1 : -1)));
    var tag = level >= 1 && level <= 6 ? 'H' + level : 'P';
    var blocks = blocksIn(r, true).filter(function (b) { return !CONTAINER[b.nodeName] && b.nodeName !== 'LI' &&
                                                                  b.nodeName !== 'TD' && b.nodeName !== 'TH'; });
    blocks.forEach(function (b) { retag(b, tag); });
    return blocks.length > 0;
  }

  function leadingNumber(text) {
    var m = /^\s*(-?\d+)/.exec(text || '');
    return m ? +m[1] : 0;
  }

  // First-line indent (textIndent) or paragraph indent (paddingLeft) one step along its cycle.
  function stepIndent(r, property, back) {
    var blocks = blocksIn(r, true).map(function (b) { return b.nodeName === 'LI' ? b.parentNode : b; });
    if (!blocks.length) return false;
    var value = leadingNumber(blocks[0].style[property]);
    if (back) value = value < INDENT_STEP ? value + INDENT_MAX : value - INDENT_STEP;
    else value = value + INDENT_STEP > INDENT_MAX ? 0 : value + INDENT_STEP;
    blocks.forEach(function (b) { b.style[property] = value ? value + 'px' : ''; });
    return true;
  }

  function setAlignment(r, value, whole) {
    var all = whole ? Array.prototype.slice.call(body().querySelectorAll('*')) : blocksIn(r, true);
    all.forEach(function (el) {
      el.removeAttribute('align');
      if (el.style && el.style.textAlign) el.style.textAlign = '';
    });
    if (whole) {
      body().style.textAlign = value;
    } else {
      all.forEach(function (el) { el.setAttribute('align', value); });
    }
    return true;
  }

  function closest(node, names) {
    for (var el = node.nodeType === 1 ? node : node.parentNode; el && el !== body(); el = el.parentNode)
      if (names.indexOf(el.nodeName) >= 0) return el;
    return null;
  }

  function indentBlocks(r) {
    var blocks = [];
    blocksIn(r, true).forEach(function (b) {
      var unit = b.nodeName === 'LI' ? b.parentNode : b;
      if (/^(TD|TH|TR|TBODY)$/.test(unit.nodeName)) return;
      if (blocks.indexOf(unit) < 0) blocks.push(unit);
    });
    if (!blocks.length) return false;
    var quote = document.createElement('blockquote');
    quote.setAttribute('dir', 'ltr');
    quote.style.marginRight = '0px';
    blocks[0].parentNode.insertBefore(quote, blocks[0]);
    blocks.forEach(function (b) { if (!b.contains(quote)) quote.appendChild(b); });
    return true;
  }

  function outdentBlocks(r) {
    var quotes = [];
    blocksIn(r, false).forEach(function (b) {
      var q = closest(b, ['BLOCKQUOTE']);
      if (q && quotes.indexOf(q) < 0) quotes.push(q);
    });
    quotes.forEach(unwrap);
    return quotes.length > 0;
  }

  // The items of a list: the paragraphs' lines, one item for each line.
  function appendItems(list, block) {
    var item = document.createElement('li');
    var flush = function () {
      if (item.firstChild) list.appendChild(item);
      item = document.createElement('li');
    };
    [block].forEach(function (b) {
      while (b.firstChild) {
        var n = b.firstChild;
        if (n.nodeName === 'BR') {
          b.removeChild(n);
          flush();
        } else if (BLOCK[n.nodeName] && !CONTAINER[n.nodeName]) {
          flush();
          appendItems(list, n);
          b.removeChild(n);
        } else {
          item.appendChild(n);
        }
      }
    });
    flush();
  }

  function makeList(r, shape) {
    var at = closest(r.commonAncestorContainer, ['UL', 'OL']);
    if (at) {
      var ul = at.nodeName === 'UL' ? at : retagList(at);
      ul.setAttribute('type', shape);
      return ul;
    }
    // Table cells stay cells: a list goes inside them only by selecting their text.
    var blocks = blocksIn(r, true).filter(function (b) { return !/^(TD|TH|TR|TABLE|TBODY)$/.test(b.nodeName); });
    if (!blocks.length) return null;
    var list = document.createElement('ul');
    list.setAttribute('type', shape);
    blocks[0].parentNode.insertBefore(list, blocks[0]);
    blocks.forEach(function (b) {
      appendItems(list, b);
      if (b.parentNode) b.parentNode.removeChild(b);
    });
    return list;
  }

  function retagList(ol) {
    var ul = document.createElement('ul');
    while (ol.firstChild) ul.appendChild(ol.firstChild);
    ol.parentNode.replaceChild(ul, ol);
    return ul;
  }

  // The list becomes one paragraph whose lines are its items.
  function removeList(r) {
    var list = closest(r.commonAncestorContainer, ['UL', 'OL']);
    if (!list) {
      var blocks = blocksIn(r, false);
      for (var i = 0; i < blocks.length && !list; i++) list = closest(blocks[i], ['UL', 'OL']);
    }
    if (!list) return null;
    // Items in document order, a nested list's items after the text of the item that holds them; no
    // text of any item is lost.
    var p = document.createElement('p');
    var items = list.querySelectorAll('li');
    for (var j = 0; j < items.length; j++) {
      var own = Array.prototype.filter.call(items[j].childNodes, function (n) {
        return n.nodeName !== 'UL' && n.nodeName !== 'OL';
      });
      if (!own.length) continue;
      if (p.firstChild) p.appendChild(document.createElement('br'));
      own.forEach(function (n) {
        if (n.nodeName === 'P' || n.nodeName === 'DIV') {
          while (n.firstChild) p.appendChild(n.firstChild);
        } else {
          p.appendChild(n);
        }
      });
    }
    list.parentNode.replaceChild(p, list);
    return p;
  }

  function unlink(r, whole) {
    var links = body().querySelectorAll('a[href]');
    var done = false;
    for (var i = 0; i < links.length; i++) {
      if (!whole && !r.intersectsNode(links[i])) continue;
      if (links[i].hasAttribute('name')) links[i].removeAttribute('href');
      else unwrap(links[i]);
      done = true;
    }
    return done;
  }

  function rgbToHex(value) {
    var m = /rgba?\((\d+),\s*(\d+),\s*(\d+)/.exec(value || '');
    if (!m) return null;
    var hex = function (n) { return (+n < 16 ? '0' : '') + (+n).toString(16); };
    return '#' + hex(m[1]) + hex(m[2]) + hex(m[3]);
  }

  function firstFamily(value) {
    var first = (value || '').split(',')[0];
    return first.replace(/["']/g, '').trim();
  }

  // The plain-text place of a point, for selecting the same text again after the markup changed.
  function plainOffsets() { return JSON.parse(T.selection()); }

  // Applies a change. The change names what to do: bold, italic, underline (0 or 1: the state the text
  // takes), color ("#rrggbb"), face, size (points), align ("left", "center", "right", "justify"),
  // firstIndent / paragraphIndent (one step; back steps the other way), heading (smaller: the
  // direction), bullets ("disc", "circle", "square" or "remove"), indent, outdent, unlink. Without a
  // selection (or with whole set) it applies to the whole text, and the base values go on the body.
  // The answer names the steps that ran.
  function applyFormat(change) {
    var r = currentRange();
    var whole = !!change.whole || !hasSelection(r);
    // A caret stays where it was; a selection is selected again.
    var saved = r && !change.whole ? plainOffsets() : null;
    if (whole) r = wholeRange();
    var textLength = body().innerText.replace(/\n/g, '').length;
    var ran = [];
    var nodes = null;
    var textNodes = function () { return nodes || (nodes = textNodesIn(r)); };

    if (change.color !== undefined) {
      // White would vanish where the editor shows white as "no colour".
      var color = String(change.color).toLowerCase() === '#ffffff' ? '#fefefe' : change.color;
      if (whole) {
        clearFont('color');
        body().style.color = color;
      } else {
        setFont(textNodes(), 'color', color);
      }
      ran.push('color');
    }
    if (change.face !== undefined) {
      if (whole) {
        clearFont('face');
        body().style.fontFamily = '"' + String(change.face).replace(/["\\]/g, '') + '"';
      } else {
        setFont(textNodes(), 'face', change.face);
      }
      ran.push('face');
    }
    if (change.size !== undefined) {
      var size = Math.round(change.size) + 'pt';
      if (whole) {
        clearFont('size');
        body().style.fontSize = size;
      } else {
        setFont(textNodes(), 'size', size);
      }
      ran.push('size');
    }
    if (change.align !== undefined && textLength > 0) {
      setAlignment(r, change.align, whole);
      ran.push('align');
    }
    if (change.firstIndent && textLength > 0 && stepIndent(r, 'textIndent', !!change.back)) ran.push('indentKind');
    if (change.paragraphIndent && textLength > 0 && stepIndent(r, 'paddingLeft', !!change.back))
      ran.push('indentKind');
    ['bold', 'italic', 'underline'].forEach(function (kind) {
      if (change[kind] === undefined) return;
      setStyle(textNodes(), kind, !!change[kind]);
      ran.push(kind);
    });
    if (change.unlink && unlink(r, whole)) ran.push('hyperlink');
    if (change.bullets) {
      if (change.bullets === 'remove' ? removeList(r) : makeList(r, change.bullets)) ran.push('list');
    }
    if (change.indent && indentBlocks(r)) ran.push('indent');
    if (change.outdent && outdentBlocks(r)) ran.push('outdent');
    if (change.heading !== undefined && stepHeading(r, !!change.heading)) ran.push('heading');

    tidy(body());
    if (saved) T.select(saved.start, whole ? saved.start : saved.end);
    else window.getSelection().removeAllRanges();
    var out = JSON.parse(T.state());
    out.ran = ran;
    out.base = {fontSize: body().style.fontSize, fontFamily: firstFamily(body().style.fontFamily),
                textAlign: body().style.textAlign, color: rgbToHex(body().style.color) || ''};
    return out;
  }

  // The format of the selection, or of the text at the caret: each of bold, italic and underline 1 when
  // all the text has it, 0 when none, 2 when some; face, size (whole points) and color the value all the
  // text shares, null when it differs; align the paragraphs' alignment or "mixed"; heading the level of
  // the heading at the start (-1 outside one); link whether the start lies in a link.
  function readFormat() {
    var r = currentRange();
    var out = JSON.parse(T.state());
    if (!r) {
      out.none = true;
      return out;
    }
    var nodes = hasSelection(r) ? textNodesTouching(r) : [];
    var elements;
    if (nodes.length) {
      elements = nodes.map(function (n) { return n.parentNode; });
    } else {
      // Between elements the caret takes the format of the text that follows it, else of what precedes.
      var at = r.startContainer;
      if (at.nodeType !== 3) {
        var next = at.childNodes[r.startOffset], before = r.startOffset > 0 ? at.childNodes[r.startOffset - 1] : null;
        var texts = next ? textsOf(next) : [];
        if (next && next.nodeType === 3) at = next;
        else if (texts.length) at = texts[0];
        else if (before && before.nodeType === 3) at = before;
        else if (before && textsOf(before).length) at = textsOf(before).pop();
        else if (next || before) at = next || before;
      }
      nodes = [at];
      elements = [at.nodeType === 1 ? at : at.parentNode];
    }
    ['bold', 'italic', 'underline'].forEach(function (kind) {
      var on = 0;
      nodes.forEach(function (n) { if (styledBy(n, kind)) on++; });
      out[kind] = on === 0 ? 0 : on === nodes.length ? 1 : 2;
    });
    var same = function (read) {
      var first = read(elements[0]);
      for (var i = 1; i < elements.length; i++) if (read(elements[i]) !== first) return null;
      return first;
    };
    out.face = same(function (el) { return firstFamily(getComputedStyle(el).fontFamily); });
    out.size = same(function (el) { return Math.floor(parseFloat(getComputedStyle(el).fontSize) * 0.75 + 0.01); });
    out.color = same(function (el) { return rgbToHex(getComputedStyle(el).color); });
    var aligns = [];
    blocksIn(r, false).concat(nodes.length && !blockOf(nodes[0]) ? [body()] : []).forEach(function (b) {
      // The align attribute computes to the engine's own names.
      var a = getComputedStyle(b).textAlign.replace(/^-webkit-/, '');
      a = a === 'start' || a === 'auto' ? 'left' : a === 'end' ? 'right' : a;
      if (aligns.indexOf(a) < 0) aligns.push(a);
    });
    if (!aligns.length) aligns.push(getComputedStyle(body()).textAlign === 'center' ? 'center' : 'left');
    out.align = aligns.length === 1 ? aligns[0] : 'mixed';
    out.heading = headingLevel(r);
    out.link = !!closest(r.startContainer, ['A']) && !!closest(r.startContainer, ['A']).hasAttribute('href');
    out.list = !!closest(r.startContainer, ['UL', 'OL']);
    out.quote = !!closest(r.startContainer, ['BLOCKQUOTE']);
    return out;
  }

  T.applyFormat = function (change) { return JSON.stringify(applyFormat(change || {})); };
  T.readFormat = function () { return JSON.stringify(readFormat()); };
})(VantrelText);
