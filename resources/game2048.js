// The rules of our 2048 game, apart from the page that shows it: a board of
// 4 × 4 cells (0 empty), moves in four directions that slide tiles and merge
// equal neighbours once per move, a score that adds every merged tile, and
// the end when no move changes the board. Works in the page and under node.
(function (root) {
  'use strict';

  var SIZE = 4;
  var DIRECTIONS = ['left', 'right', 'up', 'down'];

  function emptyBoard() {
    var board = [];
    for (var r = 0; r < SIZE; r++) board.push([0, 0, 0, 0]);
    return board;
  }

  function copyBoard(board) {
    return board.map(function (row) { return row.slice(); });
  }

  // One row slid to the left: tiles close up, equal neighbours merge once.
  function slideRow(row) {
    var tiles = row.filter(function (v) { return v !== 0; });
    var out = [];
    var gained = 0;
    for (var i = 0; i < tiles.length; i++) {
      if (i + 1 < tiles.length && tiles[i] === tiles[i + 1]) {
        out.push(tiles[i] * 2);
        gained += tiles[i] * 2;
        i++;
      } else {
        out.push(tiles[i]);
      }
    }
    while (out.length < row.length) out.push(0);
    var moved = out.some(function (v, k) { return v !== row[k]; });
    return { row: out, gained: gained, moved: moved };
  }

  // The cells of line k in the order a move towards the direction reads them.
  function line(direction, k) {
    var cells = [];
    for (var i = 0; i < SIZE; i++) {
      if (direction === 'left') cells.push([k, i]);
      else if (direction === 'right') cells.push([k, SIZE - 1 - i]);
      else if (direction === 'up') cells.push([i, k]);
      else cells.push([SIZE - 1 - i, k]);
    }
    return cells;
  }

  function move(board, direction) {
    if (DIRECTIONS.indexOf(direction) < 0) throw new Error('no such direction: ' + direction);
    var next = copyBoard(board);
    var gained = 0;
    var moved = false;
    for (var k = 0; k < SIZE; k++) {
      var cells = line(direction, k);
      var result = slideRow(cells.map(function (c) { return board[c[0]][c[1]]; }));
      cells.forEach(function (c, i) { next[c[0]][c[1]] = result.row[i]; });
      gained += result.gained;
      moved = moved || result.moved;
    }
    return { board: next, gained: gained, moved: moved };
  }

  function emptyCells(board) {
    var cells = [];
    for (var r = 0; r < SIZE; r++)
      for (var c = 0; c < SIZE; c++)
        if (board[r][c] === 0) cells.push([r, c]);
    return cells;
  }

  function canMove(board) {
    if (emptyCells(board).length) return true;
    for (var r = 0; r < SIZE; r++)
      for (var c = 0; c < SIZE; c++) {
        if (c + 1 < SIZE && board[r][c] === board[r][c + 1]) return true;
        if (r + 1 < SIZE && board[r][c] === board[r + 1][c]) return true;
      }
    return false;
  }

  // A 2 (nine times in ten) or a 4 on a random empty cell; null when full.
  function addRandomTile(board, random) {
    var cells = emptyCells(board);
    if (!cells.length) return null;
    var cell = cells[Math.min(cells.length - 1, Math.floor(random() * cells.length))];
    board[cell[0]][cell[1]] = random() < 0.9 ? 2 : 4;
    return cell;
  }

  // One game after another. onOver(score) runs once per finished game.
  function Game(options) {
    options = options || {};
    this.random = options.random || Math.random;
    this.onOver = options.onOver || function () {};
    this.restart();
  }

  Game.prototype.restart = function () {
    this.board = emptyBoard();
    this.score = 0;
    this.over = false;
    this.reported = false;
    this.lastAdded = [];
    this.lastMerged = [];
    this.lastAdded.push(addRandomTile(this.board, this.random));
    this.lastAdded.push(addRandomTile(this.board, this.random));
  };

  // Plays a move; answers whether the board changed.
  Game.prototype.move = function (direction) {
    if (this.over) return false;
    var before = this.board;
    var result = move(before, direction);
    if (!result.moved) return false;
    this.board = result.board;
    this.score += result.gained;
    this.lastAdded = [addRandomTile(this.board, this.random)];
    this.lastMerged = [];
    if (!canMove(this.board)) this.finish();
    return true;
  };

  Game.prototype.finish = function () {
    this.over = true;
    if (this.reported) return;
    this.reported = true;
    this.onOver(this.score);
  };

  Game.prototype.maxTile = function () {
    return Math.max.apply(null, this.board.map(function (row) { return Math.max.apply(null, row); }));
  };

  var api = {
    SIZE: SIZE,
    DIRECTIONS: DIRECTIONS,
    emptyBoard: emptyBoard,
    slideRow: slideRow,
    move: move,
    emptyCells: emptyCells,
    canMove: canMove,
    addRandomTile: addRandomTile,
    Game: Game
  };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.Game2048 = api;
})(this);
