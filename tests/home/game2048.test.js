// The 2048 rules, run by node (tests/CMakeLists.txt) or inside the web engine.
'use strict';
var g = typeof module !== 'undefined' ? require(process.argv[2]) : Game2048;

var failures = [];
function same(actual, expected, what) {
  var a = JSON.stringify(actual), e = JSON.stringify(expected);
  if (a !== e) failures.push(what + ': got ' + a + ', expected ' + e);
}
// A fixed sequence stands in for chance.
function sequence(values) {
  var i = 0;
  return function () { return values[i++ % values.length]; };
}

// Rows slide and merge once per move, nearest the edge first.
[
  [[2, 2, 2, 2], [4, 4, 0, 0], 8],
  [[2, 2, 4, 4], [4, 8, 0, 0], 12],
  [[4, 0, 4, 8], [8, 8, 0, 0], 8],
  [[2, 4, 2, 4], [2, 4, 2, 4], 0],
  [[0, 0, 0, 2], [2, 0, 0, 0], 0],
  [[8, 8, 16, 0], [16, 16, 0, 0], 16]
].forEach(function (c) {
  var r = g.slideRow(c[0]);
  same(r.row, c[1], 'slide ' + c[0]);
  same(r.gained, c[2], 'gain ' + c[0]);
});

// The four directions.
var board = [[2, 0, 0, 2], [0, 4, 0, 4], [0, 0, 0, 0], [2, 0, 0, 0]];
same(g.move(board, 'left').board, [[4, 0, 0, 0], [8, 0, 0, 0], [0, 0, 0, 0], [2, 0, 0, 0]], 'left');
same(g.move(board, 'right').board, [[0, 0, 0, 4], [0, 0, 0, 8], [0, 0, 0, 0], [0, 0, 0, 2]], 'right');
same(g.move(board, 'up').board, [[4, 4, 0, 2], [0, 0, 0, 4], [0, 0, 0, 0], [0, 0, 0, 0]], 'up');
same(g.move(board, 'down').board, [[0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 2], [4, 4, 0, 4]], 'down');
same(board[0], [2, 0, 0, 2], 'a move leaves the board it was given alone');
same(g.move([[2, 4, 8, 16], [0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0]], 'left').moved, false, 'a blocked move');

// The end: no empty cell and no equal neighbours.
var full = [[2, 4, 2, 4], [4, 2, 4, 2], [2, 4, 2, 4], [4, 2, 4, 2]];
same(g.canMove(full), false, 'a locked board');
full[3][3] = 4;
same(g.canMove(full), true, 'equal neighbours still move');

// A new game holds two tiles of 2 or 4 and no score.
for (var k = 0; k < 50; k++) {
  var game = new g.Game();
  var values = [].concat.apply([], game.board).filter(function (v) { return v; });
  same(values.length, 2, 'two starting tiles');
  same(values.every(function (v) { return v === 2 || v === 4; }), true, 'starting tiles are 2 or 4');
  same(game.score, 0, 'a new game scores 0');
}

// Playing to the end reports the final score exactly once, and a new game can report again.
var reports = [];
var played = new g.Game({ onOver: function (s) { reports.push(s); } });
var dirs = ['up', 'right', 'down', 'left'];
for (var n = 0; n < 100000 && !played.over; n++) played.move(dirs[n % 4]);
same(played.over, true, 'a game ends');
same(reports, [played.score], 'the end is reported once with the score');
same(played.move('left'), false, 'no move after the end');
played.finish();
same(reports.length, 1, 'a second end of the same game is not reported');
played.restart();
same(played.over, false, 'a new game runs');
for (n = 0; n < 100000 && !played.over; n++) played.move(dirs[n % 4]);
same(reports.length, 2, 'the next game reports its own end');

// Merges add to the score.
var scored = new g.Game({ random: sequence([0, 0.5]) });
scored.board = [[2, 2, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0]];
scored.move('left');
same(scored.score, 4, 'a merge of two 2s scores 4');

if (typeof module !== 'undefined') {
  if (failures.length) {
    console.error(failures.join('\n'));
    process.exit(1);
  }
  console.log('2048 rules: all cases pass');
} else {
  window.game2048Failures = failures;
}
