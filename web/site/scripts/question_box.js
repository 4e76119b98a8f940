// The question box: a question, the application's title, an answer per
// button. As the error box, it takes the focus as it opens (on the first
// answer, the one Enter gives), Tab and Shift+Tab go round its buttons
// only, and the focus goes back where it was once it is answered; Escape
// answers as the last button (Cancel) does.
export function createQuestionBox(application) {
  const box = document.getElementById('question');
  const text = document.getElementById('question-text');
  const buttons = box.querySelector('.buttons');
  document.getElementById('question-title').textContent = application;
  let answered = null;  // settles the open question with its answer's key
  let escaped = '';     // the key Escape gives
  box.addEventListener('cancel', (event) => {
    event.preventDefault();
    box.close(escaped);
  });
  box.addEventListener('keydown', (event) => {
    if (event.key !== 'Tab') return;
    event.preventDefault();
    const all = [...buttons.children];
    const at = all.indexOf(document.activeElement);
    all[(at + (event.shiftKey ? all.length - 1 : 1)) % all.length].focus();
  });
  // answers: [{key, label}], the last one that of Escape. Resolves to the
  // key of the answer given.
  return (question, answers) => new Promise((resolve) => {
    if (box.open) {
      resolve(answers[answers.length - 1].key);  // one question at a time: the later one is not asked
      return;
    }
    const returnTo = document.activeElement;
    text.textContent = question;
    buttons.replaceChildren(...answers.map(({key, label}) => {
      const button = Object.assign(document.createElement('button'), {type: 'button', textContent: label});
      button.addEventListener('click', () => box.close(key));
      return button;
    }));
    escaped = answers[answers.length - 1].key;
    box.returnValue = escaped;
    answered = () => {
      answered = null;
      if (returnTo && returnTo.isConnected) returnTo.focus();
      resolve(answers.some(({key}) => key === box.returnValue) ? box.returnValue : escaped);
    };
    box.addEventListener('close', () => answered && answered(), {once: true});
    box.showModal();
    buttons.firstChild.focus();
  });
}
