// The text editor's commands beyond typing: clipboard, links and anchors, search and replace. It extends
// the editing layer defined in TextEditor.js. Positions the program sends and receives count characters
// (code points) of the text's plain text, the concatenation of its text nodes, so they match what the
// program searches.
(function (T) {
  'use strict';

  // What never enters a text through a paste or a link, and the attributes that would run something.
  var UNSAFE = {SCRIPT: 1, IFRAME: 1, OBJECT: 1, EMBED: 1, APPLET: 1, FRAME: 1, FRAMESET: 1, META: 1,
                LINK: 1, BASE: 1, FORM: 1, STYLE: 1, TITLE: 1, HEAD: 1, NOSCRIPT: 1, TEMPLATE: 1};
  var workRange = null; // where a link being inserted goes

  function body() { return document.body; }

  function textNodes() {
    var walker = document.createTreeWalker(body(), NodeFilter.SHOW_TEXT, null, false);
    var nodes = [], node;
    while ((node = walker.nextNode())) nodes.push(node);
    return nodes;
  }

  function plainText() {
    return textNodes().map(function (n) { return n.data; }).join('');
  }

  function charCount(text) {
    var n = 0;
    for (var i = 0; i < text.length; i++) {
      var c = text.charCodeAt(i);
      if (!(c >= 0xDC00 && c <= 0xDFFF && i > 0 && text.charCodeAt(i - 1) >= 0xD800 &&
            text.charCodeAt(i - 1) <= 0xDBFF)) n++;
    }
    return n;
  }

  // The UTF-16 offset of a character position in the text.
  function unitsOf(text, chars) {
    var i = 0;
    for (; i < text.length && chars > 0; i++, chars--) {
      var c = text.charCodeAt(i);
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.length) i++;
    }
    return i;
  }

  // A boundary point at a UTF-16 offset of the plain text. Between two text nodes it lies at the end of
  // the first, or with forward at the start of the second (where a range over the second's text starts).
  function pointAt(offset, forward) {
    var nodes = textNodes();
    for (var i = 0; i < nodes.length; i++) {
      var len = nodes[i].data.length;
      if (offset < len || (offset === len && !(forward && i + 1 < nodes.length)))
        return {node: nodes[i], offset: offset};
      offset -= nodes[i].data.length;
    }
    var last = nodes[nodes.length - 1];
    return last ? {node: last, offset: last.data.length} : {node: body(), offset: body().childNodes.length};
  }

  // The UTF-16 offset of a boundary point in the plain text.
  function offsetOf(container, offset) {
    var probe = document.createRange();
    probe.setStart(container, offset);
    probe.collapse(true);
    var count = 0, nodes = textNodes();
    var r = document.createRange();
    for (var i = 0; i < nodes.length; i++) {
      var n = nodes[i];
      if (n === container) return count + offset;
      r.selectNodeContents(n);
      if (r.compareBoundaryPoints(Range.START_TO_START, probe) >= 0) break;
      count += n.data.length;
    }
    return count;
  }

  function currentRange() {
    var sel = window.getSelection();
    if (!sel || !sel.rangeCount) return null;
    var r = sel.getRangeAt(0);
    return body().contains(r.commonAncestorContainer) || r.commonAncestorContainer === body() ? r : null;
  }

  function setSelection(r) {
    var sel = window.getSelection();
    sel.removeAllRanges();
    sel.addRange(r);
  }

  function rangeOfChars(start, end) {
    var text = plainText();
    var a = pointAt(unitsOf(text, start), start < end), b = pointAt(unitsOf(text, end));
    var r = document.createRange();
    r.setStart(a.node, a.offset);
    r.setEnd(b.node, b.offset);
    return r;
  }

  function selectionChars() {
    var r = currentRange();
    var text = plainText();
    if (!r) return {start: 0, end: 0, length: charCount(text)};
    var s = offsetOf(r.startContainer, r.startOffset), e = offsetOf(r.endContainer, r.endOffset);
    return {start: charCount(text.slice(0, s)), end: charCount(text.slice(0, e)), length: charCount(text)};
  }

  function scrollToRange(r) {
    var el = r.startContainer.nodeType === 1 ? r.startContainer : r.startContainer.parentNode;
    if (el && el.scrollIntoView) el.scrollIntoView({block: 'nearest'});
  }

  // Parsed HTML with nothing in it that runs: no scripts or embedded documents, no event attributes, no
  // script addresses outside links. A link keeps its address as typed; links never run in the editor.
  function fragmentOf(html) {
    var t = document.createElement('template');
    t.innerHTML = html;
    var all = t.content.querySelectorAll('*');
    for (var i = all.length - 1; i >= 0; i--) {
      var el = all[i];
      if (UNSAFE[el.tagName.toUpperCase()]) {
        el.parentNode.removeChild(el);
        continue;
      }
      for (var j = el.attributes.length - 1; j >= 0; j--) {
        var name = el.attributes[j].name.toLowerCase();
        var value = el.attributes[j].value.replace(/[\s\u0000-\u001f]/g, '').toLowerCase();
        var scripted = value.indexOf('javascript:') === 0 || value.indexOf('vbscript:') === 0 ||
                       value.indexOf('data:text') === 0;
        if (name.indexOf('on') === 0 || name === 'srcdoc' || name === 'contenteditable' ||
            name === 'formaction' ||
            (scripted && (name === 'src' || name === 'action' || name === 'background' ||
                          (name === 'href' && el.tagName.toUpperCase() !== 'A'))))
          el.removeAttribute(el.attributes[j].name);
      }
    }
    // Comments (the fragment markers among them) carry nothing the text keeps.
    var walker = document.createTreeWalker(t.content, NodeFilter.SHOW_COMMENT, null, false);
    var comments = [], c;
    while ((c = walker.nextNode())) comments.push(c);
    comments.forEach(function (n) { n.parentNode.removeChild(n); });
    return t.content;
  }

  // Puts the HTML in place of the range; the inserted content becomes the selection (or the caret after
  // it). Answers the number of characters inserted.
  function pasteInto(r, html, selectInserted) {
    var frag = fragmentOf(html);
    var before = charCount(plainText());
    var removed = charCount(r.toString());
    var startChars = charCount(plainText().slice(0, offsetOf(r.startContainer, r.startOffset)));
    r.deleteContents();
    var first = frag.firstChild, last = frag.lastChild;
    r.insertNode(frag);
    body().normalize();
    var inserted = charCount(plainText()) - before + removed;
    var sel = document.createRange();
    if (first && last && first.parentNode && last.parentNode && first.nodeType === 1 && last.nodeType === 1) {
      sel.setStartBefore(first);
      sel.setEndAfter(last);
    } else {
      // Inserted text merged with the text around it.
      sel = rangeOfChars(startChars, startChars + inserted);
    }
    if (!selectInserted) sel.collapse(false);
    setSelection(sel);
    scrollToRange(sel);
    return inserted;
  }

  // The HTML of a range in the stored dialect, through the layer's serializer.
  function htmlOf(r) {
    var saved = currentRange();
    var keep = saved ? saved.cloneRange() : null;
    setSelection(r);
    var html = JSON.parse(T.selection()).html;
    if (keep) setSelection(keep);
    return html;
  }

  function escapeText(text) {
    return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  }

  // The word around a collapsed range, or null.
  function wordAt(r) {
    var node = r.startContainer, offset = r.startOffset;
    if (node.nodeType !== 3) return null;
    var word = /[\w\u00C0-\uFFFF'-]/;
    var s = offset, e = offset;
    while (s > 0 && word.test(node.data.charAt(s - 1))) s--;
    while (e < node.data.length && word.test(node.data.charAt(e))) e++;
    if (s === e) return null;
    var w = document.createRange();
    w.setStart(node, s);
    w.setEnd(node, e);
    return w;
  }

  function enclosingLink(node) {
    for (var n = node; n && n !== body(); n = n.parentNode)
      if (n.nodeType === 1 && n.tagName.toUpperCase() === 'A') return n;
    return null;
  }

  function unwrapElement(el) {
    while (el.firstChild) el.parentNode.insertBefore(el.firstChild, el);
    el.parentNode.removeChild(el);
  }

  // Links never run inside the editor, whatever their address.
  document.addEventListener('click', function (e) {
    if (e.target && e.target.closest && e.target.closest('a')) e.preventDefault();
  }, true);
  document.addEventListener('auxclick', function (e) { e.preventDefault(); }, true);

  T.plainText = function () { return plainText(); };
  T.selectionChars = function () { return JSON.stringify(selectionChars()); };
  T.selectChars = function (start, end) {
    var r = rangeOfChars(start, end);
    setSelection(r);
    scrollToRange(r);
    return JSON.stringify(selectionChars());
  };
  // The selection's first box (where it starts), in pixels of the document; empty without a selection.
  T.selectionBox = function () {
    var r = currentRange();
    if (!r) return '{}';
    var rects = r.getClientRects();
    var b = rects.length ? rects[0] : r.getBoundingClientRect();
    return JSON.stringify({left: Math.floor(b.left + window.scrollX), top: Math.floor(b.top + window.scrollY),
                           right: Math.ceil(b.right + window.scrollX),
                           bottom: Math.ceil(b.bottom + window.scrollY)});
  };
  // Replaces characters [start, end) by HTML; answers how many characters the HTML became.
  T.replaceChars = function (start, end, html) {
    var r = rangeOfChars(start, end);
    var inserted = pasteInto(r, html, true);
    return JSON.stringify({inserted: inserted, length: charCount(plainText())});
  };
  // Replaces every [start, end) character range (ascending) by the HTML in one pass: the boundary points
  // are found in one walk before anything changes, and the ranges replaced from the last one back, so the
  // points of the earlier ones stay valid.
  T.replaceRanges = function (pairs, html) {
    var text = plainText();
    var items = [];
    pairs.forEach(function (p, i) {
      items.push({chars: p[0], forward: p[0] < p[1], pair: i, end: false});
      items.push({chars: p[1], forward: false, pair: i, end: true});
    });
    items.sort(function (a, b) { return a.chars - b.chars || (a.end ? -1 : 1) - (b.end ? -1 : 1); });
    // Characters to UTF-16 offsets.
    var ci = 0, ui = 0;
    items.forEach(function (item) {
      while (ci < item.chars && ui < text.length) {
        var c = text.charCodeAt(ui);
        ui += c >= 0xD800 && c <= 0xDBFF && ui + 1 < text.length ? 2 : 1;
        ci++;
      }
      item.units = ui;
    });
    // Offsets to boundary points: an end at the seam of two text nodes stays in the first, a start moves
    // to the second.
    var nodes = textNodes(), n = 0, before = 0;
    items.forEach(function (item) {
      while (n < nodes.length && (item.units > before + nodes[n].data.length ||
             (item.forward && item.units === before + nodes[n].data.length && n + 1 < nodes.length))) {
        before += nodes[n].data.length;
        n++;
      }
      item.point = n < nodes.length ? {node: nodes[n], offset: item.units - before}
                                    : {node: body(), offset: body().childNodes.length};
    });
    var starts = [], ends = [];
    items.forEach(function (item) { (item.end ? ends : starts)[item.pair] = item.point; });
    var model = fragmentOf(html);
    // Plain text within one text node changes the node's data, once per node: a change of the document
    // per occurrence would cost far too much in a long text.
    var plain = model.childNodes.length <= 1 && (!model.firstChild || model.firstChild.nodeType === 3);
    var replacement = plain && model.firstChild ? model.firstChild.data : '';
    // Cuts of one text node, from the last one back; applied before anything else touches the document,
    // so the points of the earlier ranges stay valid.
    var pendingNode = null, cuts = [];
    function flush() {
      if (!pendingNode) return;
      var data = pendingNode.data, at = data.length, parts = [];
      for (var k = 0; k < cuts.length; k++) {
        parts.push(data.slice(cuts[k][1], at));
        parts.push(replacement);
        at = cuts[k][0];
      }
      parts.push(data.slice(0, at));
      pendingNode.data = parts.reverse().join('');
      pendingNode = null;
      cuts = [];
    }
    // One range for all: every live range is kept up to date by every change of the document.
    var r = document.createRange();
    for (var i = pairs.length - 1; i >= 0; i--) {
      if (plain && starts[i].node === ends[i].node && starts[i].node.nodeType === 3) {
        if (pendingNode !== starts[i].node) flush();
        pendingNode = starts[i].node;
        cuts.push([starts[i].offset, ends[i].offset]);
        continue;
      }
      flush();
      r.setStart(starts[i].node, starts[i].offset);
      r.setEnd(ends[i].node, ends[i].offset);
      r.deleteContents();
      r.insertNode(model.cloneNode(true));
    }
    flush();
    body().normalize();
    return JSON.stringify({replaced: pairs.length, length: charCount(plainText())});
  };

  // The HTML in place of the selection (a paste), the caret after it.
  T.pasteHTML = function (html) {
    var r = currentRange();
    if (!r) {
      r = document.createRange();
      r.selectNodeContents(body());
      r.collapse(false);
    }
    pasteInto(r, html, false);
    return T.state();
  };
  T.selectedText = function () {
    var r = currentRange();
    return r ? r.toString() : '';
  };

  // The first half of inserting a link: the selection's text (or the word at the caret as HTML), the
  // links it holds removed, and the selection's HTML one character further, which tells whether it ends a
  // paragraph. The range is kept for insertLink.
  T.prepareLink = function () {
    var r = currentRange();
    workRange = null;
    if (!r) return JSON.stringify({ok: false});
    var text = r.toString().replace(/\r\n/g, '');
    var linkText = escapeText(text), centred = false;
    if (!text) {
      var w = wordAt(r);
      if (w) {
        r = w;
        linkText = htmlOf(r);
      } else {
        linkText = '';
        centred = true;
      }
    }
    // The links the selection holds are taken off first.
    var s = offsetOf(r.startContainer, r.startOffset), e = offsetOf(r.endContainer, r.endOffset);
    var links = body().querySelectorAll('a');
    for (var i = 0; i < links.length; i++)
      if (r.intersectsNode(links[i]) || links[i].contains(r.startContainer)) unwrapElement(links[i]);
    body().normalize();
    var a = pointAt(s), b = pointAt(e);
    r = document.createRange();
    r.setStart(a.node, a.offset);
    r.setEnd(b.node, b.offset);
    var further = r.cloneRange();
    var endText = plainText();
    if (e < endText.length) {
      var f = pointAt(e + 1);
      further.setEnd(f.node, f.offset);
    }
    // A range that ends a paragraph reaches past its closing tag.
    var block = r.endContainer.nodeType === 3 ? r.endContainer.parentNode : r.endContainer;
    var para = block && block.closest ? block.closest('p') : null;
    if (para && body().contains(para) && e === offsetOf(para, para.childNodes.length))
      further.setEndAfter(para);
    workRange = r;
    setSelection(r);
    return JSON.stringify({ok: true, text: linkText, following: htmlOf(further), centred: centred});
  };
  T.insertLink = function (html) {
    var r = workRange || currentRange();
    workRange = null;
    if (!r) return T.state();
    pasteInto(r, html, true);
    return T.state();
  };
  T.removeLinks = function () {
    var r = currentRange();
    if (!r) return T.state();
    var links = body().querySelectorAll('a[href]');
    for (var i = 0; i < links.length; i++)
      if (r.intersectsNode(links[i]) || links[i].contains(r.startContainer)) unwrapElement(links[i]);
    body().normalize();
    return T.state();
  };

  // The link at the selection as HTML (the whole link becomes the selection), or '' when there is none.
  T.selectedLink = function () {
    var r = currentRange();
    if (!r) return '';
    var a = enclosingLink(r.startContainer);
    if (!a) {
      var box = r.commonAncestorContainer;
      var inner = box.nodeType === 1 ? box.getElementsByTagName('a') : [];
      a = inner.length && r.intersectsNode(inner[0]) ? inner[0] : null;
    }
    if (!a) return '';
    var whole = document.createRange();
    whole.selectNode(a);
    if (whole.compareBoundaryPoints(Range.START_TO_START, r) > 0 ||
        whole.compareBoundaryPoints(Range.END_TO_END, r) < 0)
      return '';
    setSelection(whole);
    return JSON.parse(T.selection()).html.replace(/[\r\n]/g, '').replace(/about:blank/g, '');
  };
  T.anchorCount = function () { return String(document.anchors.length); };
  // Every link's boxes in the document's coordinates, with its HTML.
  T.linkAreas = function () {
    var out = [], links = body().getElementsByTagName('a');
    for (var i = 0; i < links.length; i++) {
      var rects = [], list = links[i].getClientRects();
      for (var j = 0; j < list.length; j++)
        rects.push({left: Math.round(list[j].left + window.scrollX), top: Math.round(list[j].top + window.scrollY),
                    right: Math.round(list[j].right + window.scrollX),
                    bottom: Math.round(list[j].bottom + window.scrollY)});
      var whole = document.createRange();
      whole.selectNode(links[i]);
      out.push({rects: rects, html: htmlOf(whole).replace(/[\r\n]/g, '')});
    }
    return JSON.stringify(out);
  };
})(VantrelText);
